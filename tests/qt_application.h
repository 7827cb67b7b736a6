// One widget application for a whole test program, made when the tests start
// (not when they are only listed) and left to the process end: Qt objects
// must not be torn down by static destructors. Including this header is
// enough; tests run on the offscreen platform unless told otherwise.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

namespace qv::testing {

class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "quorvane_test";
    static char* argv[] = {arg0, nullptr};
    new QApplication(argc, argv);
  }
};

inline const auto* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace qv::testing
