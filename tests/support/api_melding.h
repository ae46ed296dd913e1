// The message of the EApiError that an action raises; fails the test when it raises none.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uApi.h"

inline std::string ApiMelding(const std::function<void()>& actie) {
  try {
    actie();
  } catch (const EApiError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no EApiError";
  return "";
}
