#include "platform/FileError.h"

namespace platform {

namespace {

struct Meaning {
    const char* reason;
    InOutCode code;
};

// The codes are those the systems give the same trouble: a folder or device opened as
// a file is refused access, a link to nothing is a file not found.
Meaning MeaningOf(FileError::Named named) noexcept
{
    switch (named) {
    case FileError::Named::NotRegularFile: return {"not a regular file", InOutCode::AccessDenied};
    case FileError::Named::BrokenLink: return {"broken link", InOutCode::FileNotFound};
    case FileError::Named::ImmutableFile: return {"file is immutable", InOutCode::AccessDenied};
    case FileError::Named::ImmutableFolder: return {"folder is immutable", InOutCode::AccessDenied};
    case FileError::Named::MissingFolder: return {"path not found", InOutCode::PathNotFound};
    }
    return {"", InOutCode{0}};
}

}  // namespace

std::string FileError::Reason() const
{
    return source_ == Source::Named ? MeaningOf(static_cast<Named>(number_)).reason : SystemReason();
}

InOutCode FileError::Code() const noexcept
{
    return source_ == Source::Named ? MeaningOf(static_cast<Named>(number_)).code : SystemCode();
}

}  // namespace platform
