// The converter as a module of its own, which the sound module loads on first need
// (LoadedConverter.cpp): this one C name is all it exports.

#include "audio/convert/Converter.h"

// Declared with the loader's own type, so that the two cannot differ.
extern "C" __attribute__((visibility("default"))) audio::ConverterModuleEntryFunction zmc_converter_module_entry;

const audio::Converter* zmc_converter_module_entry()
{
    return &audio::TheConverter();
}
