#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class LevelEditor;

// Editing operations written one a line, the same ones the editor's window offers:
//
//   add-point X Y Z                  a new last anchor
//   move-anchor I X Y Z              anchor I (from 0), its handles following
//   move-point I X Y Z               any point I, anchors and handles counted together
//   insert-point SEGMENT T           a new anchor T (0 to 1) of the way along SEGMENT
//   remove-point I                   anchor I
//   auto-control on|off
//   segment I on|off
//   place friend|enemy DISTANCE OFFSET LEVEL [TYPE]
//   move-piece friend|enemy I DISTANCE OFFSET
//   piece-level friend|enemy I LEVEL
//   piece-type enemy I TYPE|auto
//   delete-piece friend|enemy I
//   boss LEVEL [TYPE]
//   theme N
//   undo | redo | save
//
// Blank lines and lines starting with # are skipped. The whole script is read before anything
// is done, so a line that does not parse refuses the script untouched.
class EditScript {
public:
    // False with `error` as "NAME:LINE: what is wrong".
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    // Applies the lines in order and stops at the first that is refused, saying which.
    bool Run(LevelEditor& editor, std::string& error) const;

private:
    struct Step {
        int line = 0;
        std::function<bool(LevelEditor&, std::string&)> apply;
    };
    static std::optional<std::function<bool(LevelEditor&, std::string&)>> ParseStep(
        const std::vector<std::string>& words, std::string& error);

    std::string _name;
    std::vector<Step> _steps;
};
