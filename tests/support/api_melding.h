// The message of the exception that an action raises; fails the test when it raises none.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uApi.h"

// E: the exception expected; soort names it in the failure.
template <class E>
std::string FoutMelding(const std::function<void()>& actie, const char* soort) {
  try {
    actie();
  } catch (const E& e) {
    return e.what();
  }
  ADD_FAILURE() << "no " << soort;
  return "";
}

inline std::string ApiMelding(const std::function<void()>& actie) { return FoutMelding<EApiError>(actie, "EApiError"); }
