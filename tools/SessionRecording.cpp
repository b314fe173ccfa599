/*
 * Turns the text of a recorded session back into a SessionRecording, and holds the spelling rules
 * that the recorder shares when it writes one. Parse gives whole lines to a Reader, which picks a
 * handler by the line's first word and fills the recording in place. Handlers answer with a fault
 * text, and an empty string means the line was accepted. Order matters: settings and the other
 * header lines come before the first frame, a touch joins the latest frame, and a screen size
 * holds until the next one. PhaseName and QuotedWord are the writing side of what ReadTouch and
 * ReadWord read.
 */
#include "tools/SessionRecording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/CharConv.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Time.h"
#include "engine/io/TextLines.h"

namespace {

using Words = engine::TextLines::Words;

// The order must match the values of engine::TouchPhase: PhaseName uses the value as an index, and
// ReadTouch casts the index back to a phase.
constexpr std::array<const char*, 5> kPhaseNames = {"began", "moved", "stationary", "ended",
                                                    "canceled"};
// A frame step longer than this is not a frame the game could have run.
constexpr float kLongestStep = engine::Time::kLongestFrameSeconds;
constexpr int kLargestScreen = 16384;

// Used for the limit in a fault text; WriteShortest gives the end of what it wrote, so no
// terminator is needed.
std::string ShortestText(float value) {
    char text[32];
    return std::string(text, engine::WriteShortest(text, text + sizeof text, value));
}

// Infinity and NaN are refused even where the parser would take them, so no such value reaches a
// frame or a touch.
template <class Number>
bool ReadFinite(std::string_view word, Number& value) {
    return engine::ParseNumber(word, value) && std::isfinite(static_cast<double>(value));
}

// `count` includes the record's own name, so "frame SECONDS" is 2.
std::string Expect(const Words& words, std::size_t count, const char* layout) {
    if (words.size() == count) {
        return {};
    }
    return std::string("expected ") + layout + ", found " + std::to_string(words.size()) +
           " fields";
}

constexpr char kQuote = '"';
constexpr const char* kHexDigits = "0123456789abcdef";

// Takes an unsigned byte so that bytes past ASCII compare as large rather than negative. A bare
// space would split the word and a '#' would start a comment, so both must be escaped.
bool WrittenAsIs(unsigned char byte) {
    return byte > ' ' && byte < 0x7f && byte != kQuote && byte != '\\' && byte != '#';
}

// Gives -1 for anything but 0-9 and lowercase a-f. The '\0' test is needed because strchr also
// finds the string's terminator, which would count as 16.
int HexValue(char digit) {
    const char* found = std::strchr(kHexDigits, digit);
    return digit != '\0' && found ? static_cast<int>(found - kHexDigits) : -1;
}

// A key or a string value: a quoted word decoded, an unquoted one as it stands.
bool ReadWord(std::string_view word, std::string& text) {
    if (word.empty() || word.front() != kQuote) {
        text.assign(word);
        return true;
    }
    // A lone quote is both the first and the last character, so the length has to be checked too.
    if (word.size() < 2 || word.back() != kQuote) {
        return false;
    }
    text.clear();
    // The word's inside runs from 1 to size - 2; an escape \xHH takes four of it.
    for (std::size_t i = 1; i + 1 < word.size();) {
        if (word[i] != '\\') {
            text.push_back(word[i]);
            ++i;
            continue;
        }
        // The escape must end before the closing quote. In "\x20" the size is 6 and i is 1, so 5 <
        // 6 passes; in "\x2" the size is 5 and the word is refused.
        if (i + 4 >= word.size() || word[i + 1] != 'x') {
            return false;
        }
        const int high = HexValue(word[i + 2]);
        const int low = HexValue(word[i + 3]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For \x23 this is 2 * 16 + 3 = 35, the '#'.
        text.push_back(static_cast<char>(high * 16 + low));
        i += 4;
    }
    return true;
}

// Whether the cut-short tail of a recording is (the start of) a frame line.
bool IsFrameLineStart(std::string_view tail) {
    constexpr std::string_view kFrameWord = "frame";
    // The shorter length is compared, so a tail of "fr" counts as a frame line and so does "frame
    // 0.01", while "touch 0" does not.
    const std::size_t compared = std::min(tail.size(), kFrameWord.size());
    return tail.substr(0, compared) == kFrameWord.substr(0, compared);
}

std::string ReadSetting(const Words& words, SessionRecording& recording) {
    // Only a string may run past four words, because its unquoted value can hold spaces.
    if (words.size() < 4 || (words[1] != "string" && words.size() != 4)) {
        return "expected setting int|float|string KEY VALUE";
    }
    std::string key;
    if (!ReadWord(words[2], key)) {
        return "the key " + engine::TextLines::Quoted(words[2]) + " is not a whole quoted word";
    }
    if (words[1] == "int") {
        int value = 0;
        if (!engine::ParseNumber(words[3], value)) {
            return "the value of " + engine::PrintableText::Escaped(key) +
                   " is not an int: " + engine::TextLines::Quoted(words[3]);
        }
        // Settings are appended in file order, and a key given twice leaves two entries.
        recording.settings.emplace_back(key, value);
    } else if (words[1] == "float") {
        float value = 0;
        if (!ReadFinite(words[3], value)) {
            return "the value of " + engine::PrintableText::Escaped(key) +
                   " is not a number: " + engine::TextLines::Quoted(words[3]);
        }
        recording.settings.emplace_back(key, value);
    } else if (words[1] == "string") {
        std::string value;
        if (words[3].front() != kQuote) {
            // Unquoted, the rest of the line as written: a string may hold spaces.
            const char* begin = words[3].data();
            // The words are views into one line, so the span from the first to the last keeps the
            // spacing between them: `two  words` keeps both spaces.
            const char* end = words.back().data() + words.back().size();
            value.assign(begin, end);
        } else if (words.size() != 4 || !ReadWord(words[3], value)) {
            return "the value of " + engine::PrintableText::Escaped(key) +
                   " is not a whole quoted word";
        }
        recording.settings.emplace_back(key, std::move(value));
    } else {
        return "unknown setting type " + engine::TextLines::Quoted(words[1]);
    }
    return {};
}

std::string ReadTouch(const Words& words, engine::Touch& touch) {
    if (std::string fault = Expect(words, 11, "touch ID PHASE X Y DX DY DT TAPS RAWX RAWY");
        !fault.empty()) {
        return fault;
    }
    bool phaseKnown = false;
    for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (words[2] == kPhaseNames[i]) {
            touch.phase = static_cast<engine::TouchPhase>(i);
            phaseKnown = true;
        }
    }
    if (!phaseKnown) {
        return "unknown touch phase " + engine::TextLines::Quoted(words[2]);
    }
    // Reading stops at the first bad field and leaves the touch half filled, so the caller must
    // drop it on a fault.
    const bool numbersRead =
        engine::ParseNumber(words[1], touch.fingerId) && ReadFinite(words[3], touch.position.x) &&
        ReadFinite(words[4], touch.position.y) && ReadFinite(words[5], touch.deltaPosition.x) &&
        ReadFinite(words[6], touch.deltaPosition.y) && ReadFinite(words[7], touch.deltaTime) &&
        engine::ParseNumber(words[8], touch.tapCount) &&
        ReadFinite(words[9], touch.rawPosition.x) && ReadFinite(words[10], touch.rawPosition.y);
    return numbersRead ? std::string() : "a touch field is not a number";
}

// Carries what outlasts a line: the recording being filled, which must outlive the Reader, and the
// current screen size.
class Reader {
public:
    explicit Reader(SessionRecording& recording) : _recording(recording) {}

    std::string Line(const Words& words) {
        const std::string_view kind = words[0];
        if (kind == "frame") {
            return Frame(words);
        }
        if (kind == "touch") {
            return Touch(words);
        }
        if (kind == "screen") {
            return Screen(words);
        }
        // The three kinds handled above may appear among the frames; whatever gets here belongs to
        // the header.
        if (!_recording.frames.empty()) {
            return engine::TextLines::Quoted(kind) + " must come before the first frame";
        }
        if (kind == "seed") {
            const bool read = words.size() == 2 && engine::ParseNumber(words[1], _recording.seed);
            return read ? std::string() : "expected seed S, a whole number";
        }
        if (kind == "level") {
            // Level 0 stands for the saved level and is never written as a line, so a written
            // level starts at 1.
            const bool read = words.size() == 2 &&
                              engine::ParseNumber(words[1], _recording.level) &&
                              _recording.level > 0;
            return read ? std::string() : "expected level N, a number from 1 on";
        }
        if (kind == "advance") {
            const bool read = words.size() == 2 && (words[1] == "auto" || words[1] == "buttons");
            // back() exists even when the line is just "advance", where words[1] would not; such a
            // line is still refused below.
            _recording.autoAdvance = words.back() == "auto";
            return read ? std::string() : "expected advance auto or advance buttons";
        }
        if (kind == "setting") {
            return ReadSetting(words, _recording);
        }
        return "unknown record " + engine::TextLines::Quoted(kind);
    }

private:
    std::string Frame(const Words& words) {
        SessionRecording::Frame frame;
        if (std::string fault = Expect(words, 2, "frame SECONDS"); !fault.empty()) {
            return fault;
        }
        if (!ReadFinite(words[1], frame.seconds) || frame.seconds < 0 ||
            frame.seconds > kLongestStep) {
            return "the frame's step must be seconds from 0 to " + ShortestText(kLongestStep);
        }
        // Each frame keeps its own copy of the size, so a later screen line changes the frames
        // after it and none before.
        frame.screenWidth = _width;
        frame.screenHeight = _height;
        _recording.frames.push_back(std::move(frame));
        return {};
    }

    std::string Touch(const Words& words) {
        if (_recording.frames.empty()) {
            return "a touch before the first frame";
        }
        engine::Touch touch;
        std::string fault = ReadTouch(words, touch);
        // A faulty touch is not added to the frame.
        if (fault.empty()) {
            _recording.frames.back().touches.push_back(touch);
        }
        return fault;
    }

    std::string Screen(const Words& words) {
        if (std::string fault = Expect(words, 3, "screen WIDTH HEIGHT"); !fault.empty()) {
            return fault;
        }
        // Read into locals first, so that a refused line leaves the current size as it was.
        int width = 0;
        int height = 0;
        if (!engine::ParseNumber(words[1], width) || !engine::ParseNumber(words[2], height) ||
            width <= 0 || height <= 0 || width > kLargestScreen || height > kLargestScreen) {
            return "the screen is WIDTH HEIGHT in pixels, 1 to " + std::to_string(kLargestScreen);
        }
        _width = width;
        _height = height;
        return {};
    }

    SessionRecording& _recording;
    // The size given to frames that come before any screen line.
    int _width = 540;
    int _height = 960;
};

}  // namespace

// The phase must be one of the five named above, as the index is not checked.
const char* SessionRecording::PhaseName(engine::TouchPhase phase) {
    return kPhaseNames[static_cast<std::size_t>(phase)];
}

// ReadWord undoes this: `a b#` becomes "a\x20b\x23", and an empty text becomes a pair of quotes,
// which reads back as empty.
std::string SessionRecording::QuotedWord(std::string_view text) {
    std::string word(1, kQuote);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (WrittenAsIs(byte)) {
            word.push_back(c);
        } else {
            // The high four bits come first, then the low four: 0x23 gives '2' and '3'. With a
            // signed char the shift could give a negative index.
            word += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
        }
    }
    word.push_back(kQuote);
    return word;
}

std::optional<SessionRecording> SessionRecording::Parse(std::string_view text,
                                                        const std::string& sourceName,
                                                        std::string& error) {
    SessionRecording recording;
    Reader reader(recording);
    // The line number is not used here; the fault text goes back to Read.
    auto readLine = [&reader](int, const Words& words) { return reader.Line(words); };
    // Up to and with the last line break (none: nothing is whole).
    const std::size_t wholeLines =
        text.empty() || text.back() == '\n' ? text.size() : text.rfind('\n') + 1;
    // With "seed 7\nframe 0.01" the last break is at 6, so the first 7 characters are read. With
    // no break at all, npos + 1 wraps to 0 and nothing is.
    if (!engine::TextLines::Read(text.substr(0, wholeLines), sourceName, readLine, error)) {
        return std::nullopt;
    }
    if (wholeLines < text.size()) {
        recording.cutShortAtLine =
            static_cast<int>(std::count(text.begin(), text.begin() + wholeLines, '\n')) + 1;
        // Only a frame line begins a frame: a cut inside one of its touches leaves it partial.
        if (!IsFrameLineStart(text.substr(wholeLines)) && !recording.frames.empty()) {
            // After a tail like "touch 0 mo" the last frame lacks a touch and would replay
            // differently, so it goes. A cut frame line was never read, and the frame before it
            // stays.
            recording.frames.pop_back();
        }
    }
    return recording;
}

std::optional<SessionRecording> SessionRecording::Load(const std::string& path,
                                                       std::string& error) {
    std::optional<std::string> text =
        engine::TextLines::LoadFile(path, "session recording", MaxFileBytes, error);
    if (!text) {
        return std::nullopt;
    }
    // The recording owns its strings, so the file's text may go when this returns.
    return Parse(*text, path, error);
}
