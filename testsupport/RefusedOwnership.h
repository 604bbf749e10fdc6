#pragma once
// A process on whose files no owner or permission bits can be set, as on a file
// system that cannot store them (vfat, NTFS mounted with uid=).

namespace testsupport {

// Makes every change of owner or permission bits this process tries fail with
// EPERM, for good. False with errno set where the system offers no such filter;
// call it only in a child process.
bool RefuseOwnershipChanges();

}  // namespace testsupport
