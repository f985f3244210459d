#include <gtest/gtest.h>

#include "toolkit/virtual_event_loop.h"

TEST(Smoke, Builds) { tk::VirtualEventLoop loop; EXPECT_EQ(loop.now(), 0); }
