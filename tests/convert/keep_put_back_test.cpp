// A keep's step that fails after it wrote part of its work (--into's
// writer, which writes the file itself): that step is put back too, with
// the steps before it.
#include "keep_plan.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(KeepPutBack, TheStepThatFailedIsPutBackWithTheOnesBefore) {
  TempFolder folder("klvt-put-back");
  folder.Put("first", "the user's first\n");
  folder.Put("second", "the user's second\n");
  KeepPlan plan;
  std::string error;
  auto edit = [](const std::string &t) { return t + "kept\n"; };
  ASSERT_TRUE(PlanFile(&plan, folder.Path("first"), edit, &error));
  ASSERT_TRUE(PlanFile(&plan, folder.Path("second"), edit, &error));
  std::string second = folder.Path("second");
  plan.files[1].write = [second](std::string *why, std::string *) {
    std::ofstream(second, std::ios::binary) << "half of it";
    *why = "the disk is full";
    return false;
  };
  EXPECT_FALSE(ApplyPlan(&plan, &error));
  EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
  EXPECT_EQ(folder.Get("first"), "the user's first\n");
  EXPECT_EQ(folder.Get("second"), "the user's second\n");
}
