#pragma once
// Whether the Windows build of a test runs under Wine, for the few behaviours of
// Windows that Wine does not have.

namespace testsupport {

// True in a Windows program that Wine runs; false on Windows itself and on Linux.
bool UnderWine();

}  // namespace testsupport
