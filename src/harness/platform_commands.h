#pragma once

#include "engine/core/engine.h"

#include <string>
#include <vector>

namespace harness {

// The play-script commands that reach the platform services:
//   platform ads SOURCE FORMAT fill|nofill|skip   SOURCE primary|video|mediation|second,
//                                                 FORMAT banner|interstitial|rewarded (only primary has
//                                                 banners)
//   platform reachable on|off
//   platform ping MS|none|fail                    reply time, never answered, or failed
//   platform remote KEY true|false
//   expect opened-url URL                         some link opened so far was exactly URL
//   expect banner shown|hidden|absent
//   expect ad none|SOURCE FORMAT                  the full-screen ad on screen now
// They may come before or after `start`. Each is its own entry of the command table
// (addPlatformCommands), with its own argument counts.

// True when `words` is one of the commands above.
bool isPlatformCommand(const std::vector<std::string>& words);

// Runs one of them on an engine without a script around it, checked as a script line is. A malformed
// command raises std::invalid_argument (a script error); an expectation that does not hold returns
// false with `failure` saying what was seen instead; otherwise true.
bool runPlatformCommand(eng::Engine& engine, const std::vector<std::string>& words, std::string& failure);

} // namespace harness
