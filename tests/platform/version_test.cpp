/*
 * Pins the exact product name and version text, compared by content.
 */
#include "platform/Version.h"

#include <gtest/gtest.h>
#include <string>

TEST(Version, ProductNameAndVersionText)
{
    EXPECT_EQ(std::string(platform::kProductName), "Tarnwick");
    EXPECT_EQ(std::string(platform::kVersionText), "1.0.57 SR1");
}
