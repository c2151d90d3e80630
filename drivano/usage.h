// The usage text printed for any command line that is none of the three forms.
#pragma once

namespace drivano {

extern const char* const usage_text;

}  // namespace drivano
