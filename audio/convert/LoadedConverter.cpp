// The converter of the Linux sound module: FFmpeg's libraries and LAME are loaded,
// with the module that holds the conversion, from beside the sound module on the
// first check of a song or conversion, not with the sound module, whose first load
// a Play waits for.

#include <memory>
#include <mutex>

#include "audio/convert/Converter.h"
#include "platform/LoadedModule.h"
#include "platform/Paths.h"

namespace audio {

namespace {

class LoadedConverter final : public Converter {
public:
    std::optional<SongFound> CheckSong(ByteSource& bytes, const std::atomic<bool>& abandon,
                                       CheckProgress* progress) const override
    {
        const Converter* const module = Module();
        return module != nullptr ? module->CheckSong(bytes, abandon, progress) : std::nullopt;
    }
    Conversion ConvertSong(const std::string& path, const ConversionTarget& target, const platform::ByteWriter& write,
                           const platform::ByteRewriter& rewrite, WriteProgress* progress,
                           const std::atomic<bool>& abandon) const override
    {
        if (const Converter* const module = Module())
            return module->ConvertSong(path, target, write, rewrite, progress, abandon);
        return {false, problem_, {}};
    }

private:
    // The module's converter, loaded now if it is not yet; null when it cannot be,
    // and then problem_ says why.
    const Converter* Module() const
    {
        std::call_once(loading_, [this] {
            const std::string folder = platform::FolderOfCodeAt(reinterpret_cast<const void*>(&TheConverter));
            module_ = std::make_unique<platform::LoadedModule>(platform::JoinPath(folder, ZMC_CONVERTER_MODULE));
            auto* const entry = module_->Entry<ConverterModuleEntryFunction>(ConverterModuleEntry);
            converter_ = entry != nullptr ? entry() : nullptr;
            if (converter_ == nullptr)
                problem_ = "the converter module cannot be loaded (" +
                           (module_->Loaded() ? "it is no converter module of this program" : module_->Problem()) + ")";
        });
        return converter_;
    }

    mutable std::once_flag loading_;
    mutable std::unique_ptr<platform::LoadedModule> module_;
    mutable const Converter* converter_ = nullptr;
    mutable std::string problem_;
};

}  // namespace

const Converter& TheConverter()
{
    static const LoadedConverter converter;
    return converter;
}

}  // namespace audio
