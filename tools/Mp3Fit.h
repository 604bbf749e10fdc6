#pragma once
// MP3 data of an exact size made from an encoded tune, for demo tracks of the sizes
// the tests ask for: whole frames that decode, wherever the size allows it.

#include <cstddef>
#include <string>

namespace demo {

// Exactly `bytes` bytes: the tune's frames from its start, over and over, as many
// as leave a rest that silent frames fill to the byte. A few sizes below some
// kilobytes cannot come out exact that way; those get the tune's bytes cut at
// `bytes`, its last frame short.
// `mp3` must be MPEG-1 Layer III frames back to back, each starting afresh (no bit
// reservoir across the loop's seam; LAME's first frame does), as LAME writes them
// without its info frame. Raises std::invalid_argument for anything else.
std::string FitMp3(const std::string& mp3, std::size_t bytes);

}  // namespace demo
