// Where the tests find the built programs and leave what a person may want to
// look at afterwards: both inside the build folder (TOOLKIT_BINARY_DIR).
#pragma once

#include <string>

namespace test_support {

// The built program `name` ("DRIVANO", "VORTELIX") in the build folder's bin/.
std::string built_program(const std::string& name);

// A path in the build folder's artifacts/ (created when missing), for screenshots
// kept after the test has ended.
std::string artifact_path(const std::string& name);

}  // namespace test_support
