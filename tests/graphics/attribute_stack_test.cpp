/*
 * Checks the save-and-restore rules of a single value stack and of the group of stacks that holds
 * several drawing settings. A value lives in the caller's variable, while the stack keeps only
 * what a push displaced, so restores must match pushes one for one. The last test copies a whole
 * group and empties one side.
 */
#include <gtest/gtest.h>

#include "framework/graphics/attribute_stack.h"

namespace {

TEST(TvxAttributeStack, PushedSettingsComeBackInReverseOrder) {
  CTvxValueStack<int> stack;
  int mode = 1;
  // Each push stores the value it replaces, here 1, then 2, then 3, while 4 is only in mode.
  stack.Set(mode, 2, true);
  stack.Set(mode, 3, true);
  stack.Set(mode, 4, true);
  EXPECT_EQ(mode, 4);
  EXPECT_EQ(stack.GetCount(), 3u);
  ASSERT_TRUE(stack.Restore(mode));
  EXPECT_EQ(mode, 3);
  ASSERT_TRUE(stack.Restore(mode));
  EXPECT_EQ(mode, 2);
  ASSERT_TRUE(stack.Restore(mode));
  EXPECT_EQ(mode, 1);
  EXPECT_TRUE(stack.IsEmpty());
}

TEST(TvxAttributeStack, SettingWithoutPushReplacesOnly) {
  CTvxValueStack<COLORREF> stack;
  COLORREF colour = 0x000000;
  stack.Set(colour, 0x0000FF, true);
  stack.Set(colour, 0x00FF00, false);
  stack.Set(colour, 0xFF0000, false);
  EXPECT_EQ(stack.GetCount(), 1u);
  ASSERT_TRUE(stack.Restore(colour));
  // The restore brings back what was set before the push, not the replaced values.
  EXPECT_EQ(colour, 0x000000u);
}

TEST(TvxAttributeStack, RestoreWithoutPushIsRefusedAndKeepsTheValue) {
  CTvxValueStack<int> stack;
  int align = 24;
  EXPECT_FALSE(stack.Restore(align));
  EXPECT_EQ(align, 24);
  stack.Set(align, 6, true);
  EXPECT_TRUE(stack.Restore(align));
  EXPECT_FALSE(stack.Restore(align));
  EXPECT_EQ(align, 24);
}

TEST(TvxAttributeStack, CopiesAreIndependent) {
  CTvxAttributeStacks a;
  a.mapMode.Push(1);
  a.viewportOrg.Push(POINT{3, 4});
  EXPECT_FALSE(a.IsBalanced());
  CTvxAttributeStacks copy = a;
  POINT org{};
  // Popping from the copy must leave the original's count at 1.
  ASSERT_TRUE(copy.viewportOrg.Pop(org));
  EXPECT_EQ(org.x, 3);
  EXPECT_EQ(org.y, 4);
  EXPECT_EQ(a.viewportOrg.GetCount(), 1u);
  int mode = 0;
  ASSERT_TRUE(a.mapMode.Pop(mode));
  ASSERT_TRUE(a.viewportOrg.Pop(org));
  EXPECT_TRUE(a.IsBalanced());
  EXPECT_FALSE(copy.IsBalanced());
}

}  // namespace
