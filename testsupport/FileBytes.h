#pragma once
// Whole files as bytes, for setting up fixtures and checking what the code under
// test left behind. Paths are UTF-8, as everywhere in this program.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The whole content of the file; empty when it cannot be read, so that a missing
// file shows up as a difference in the assertion that compares it.
std::string ReadBytes(const std::string& path);

// Makes the file hold exactly these bytes, replacing what it held. Throws
// std::runtime_error when it cannot, so that no test runs on a fixture it did not get.
void WriteBytes(const std::string& path, const std::string& bytes);

// A small file where only its existence matters.
void Touch(const std::string& path);

// Whether the file holds exactly these bytes; a failure tells sizes and the first
// difference rather than dumping both.
::testing::AssertionResult HoldsBytes(const std::string& path, const std::string& bytes);

}  // namespace testsupport
