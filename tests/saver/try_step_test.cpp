// A step that throws is skipped and the handler goes on; the skip is silent
// by default and, with qv.saver turned on, logged once with the place that
// ran the step and the exception's text.
#include "saver/try_step.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qv::saver {
namespace {

std::vector<std::string> logged;

void Capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
  logged.push_back(std::string(context.category ? context.category : "") + ": " + message.toStdString());
}

class SkippedStepLog : public ::testing::Test {
 protected:
  void SetUp() override {
    logged.clear();
    previous_ = qInstallMessageHandler(Capture);
  }
  void TearDown() override {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
  }

  // Three steps: one that fails with a text, one that fails without, one
  // that works. Answers how many ran to their end or were skipped.
  int RunSteps() {
    int reached = 0;
    TryStep([&] {
      ++reached;
      throw std::runtime_error("the picture folder is gone");
    });
    TryStep([&] {
      ++reached;
      throw 42;
    });
    TryStep([&] { ++reached; });
    return reached;
  }

  QtMessageHandler previous_ = nullptr;
};

TEST_F(SkippedStepLog, IsSilentByDefault) {
  EXPECT_EQ(RunSteps(), 3);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SkippedStepLog, SaysWhereAndWhyOnceTheCategoryIsOn) {
  QLoggingCategory::setFilterRules(QStringLiteral("qv.saver.warning=true"));
  EXPECT_EQ(RunSteps(), 3);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].rfind("qv.saver: ", 0), 0u) << logged[0];
  EXPECT_NE(logged[0].find("the picture folder is gone"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("RunSteps"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("try_step_test.cpp"), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("not a std::exception"), std::string::npos) << logged[1];
}

}  // namespace
}  // namespace qv::saver
