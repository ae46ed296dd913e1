// main() of every GUI test: the client's own application object (with its standard
// handler for exceptions leaving an event handler) on the offscreen platform.
#include <gtest/gtest.h>

#include "uApplicatie.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TZvApplicatie app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
