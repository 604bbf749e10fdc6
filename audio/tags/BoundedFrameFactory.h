#pragma once
// ID3v2 frames as TagLib makes them, but compressed frames kept within a bound:
// TagLib 1.13 inflates a compressed frame whole, however far it inflates, so that a
// tag of a few hundred kilobytes can fill gigabytes with one title.

#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/tstring.h>

#include <cstddef>
#include <vector>

namespace audio {

// The most a compressed frame whose text is read may inflate to; one that inflates
// further is dropped, as if it were not there.
inline constexpr std::size_t LargestInflatedFrame = 1 << 20;

// TagLib keeps a frame's header type and a frame's header to itself and its own
// factory; a class derived from a frame may name both and pass them on.
class FrameInternals : public TagLib::ID3v2::Frame {
public:
    using Header = TagLib::ID3v2::Frame::Header;
    static const Header* HeaderOf(const TagLib::ID3v2::Frame& frame);
};

// Leaves every compressed frame compressed, as a frame of unknown kind; TextOf
// inflates the one whose text is asked for, within LargestInflatedFrame.
class BoundedFrameFactory final : public TagLib::ID3v2::FrameFactory {
public:
    // The frame's text as TagLib reads it, a compressed frame's inflated first;
    // empty for one that inflates beyond the bound or not at all. Only for frames of
    // a tag this factory made, while that tag lives.
    TagLib::String TextOf(const TagLib::ID3v2::Frame& frame) const;

protected:
    bool updateFrame(FrameInternals::Header* header) const override;

private:
    // The headers of the frames left compressed: TagLib gives the factory a frame's
    // header, never its bytes, so the inflating waits for TextOf.
    mutable std::vector<const FrameInternals::Header*> compressed_;
};

}  // namespace audio
