/*
 * Builds a temporary name's end from the process number and a random number, or from the steady
 * clock's ticks when std::random_device throws.
 */
#include "files/temporary_name.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <random>

namespace tanjova {

std::string TemporaryNameEnd() {
  unsigned long long number = 0;
  try {
    std::random_device random;
    number = random();
  } catch (const std::exception&) {  // no source of randomness: the clock's ticks
    number = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
  }
  return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(number);
}

}  // namespace tanjova
