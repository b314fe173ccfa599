#pragma once

namespace engine {

// What `Make` gives, made on the first call and handed out read-only to every caller and thread
// ever after. For pure makers whose output each session would otherwise make again alike: the
// level proof runs dozens of sessions side by side, and a picture or a clip made once serves all.
template <auto Make>
const auto& BuiltOnce() {
    static const auto value = Make();
    return value;
}

}  // namespace engine
