#pragma once

#include <optional>
#include <string>

namespace brazemire::bake::sound {

/// What a tune's MIDI file says about its length, read so that a looping track can be cut at its last bar line
/// rather than where the synthesiser's echo of the last note dies away.
class MidiTiming {
public:
    /// The seconds from the start to the end of the last bar that sounds a note, following the file's tempo
    /// changes; none with the reason in `problem` when the bytes are not a MIDI file or sound nothing.
    static std::optional<double> wholeBarSeconds(const std::string& bytes, std::string& problem);
};

} // namespace brazemire::bake::sound
