// The converter linked into the program that uses it: the Windows program, the
// tests, and the converter module itself.

#include "audio/convert/Converter.h"
#include "audio/convert/SongCheck.h"
#include "audio/convert/SongConversion.h"

namespace audio {

namespace {

class LinkedConverter final : public Converter {
public:
    std::optional<SongFound> CheckSong(ByteSource& bytes, const std::atomic<bool>& abandon,
                                       CheckProgress* progress) const override
    {
        return audio::CheckSong(bytes, abandon, progress);
    }
    Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                           const platform::ByteRewriter& rewrite, WriteProgress* progress,
                           const std::atomic<bool>& abandon) const override
    {
        return audio::ConvertSong(path, target, write, rewrite, progress, abandon);
    }
};

}  // namespace

const Converter& TheConverter()
{
    static const LinkedConverter converter;
    return converter;
}

}  // namespace audio
