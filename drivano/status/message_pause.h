// How long the status screen pauses after each message, from the environment
// variable DRIVANO_MESSAGE_PAUSE: seconds, a number from 0 to 10 (decimals allowed,
// "0.25"); unset or empty gives the 1.5 seconds of the screen's design. Anything
// else is refused with a message rather than guessed at.
#pragma once

#include "common/result.h"

namespace drivano {

inline constexpr int default_message_pause_ms = 1500;

// The pause in milliseconds for a value of DRIVANO_MESSAGE_PAUSE (null when unset).
// Fails with "DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: <value>".
common::Result<int> parse_message_pause(const char* value);

// The pause for this process, from DRIVANO_MESSAGE_PAUSE; fails as parse_message_pause.
common::Result<int> message_pause_from_environment();

}  // namespace drivano
