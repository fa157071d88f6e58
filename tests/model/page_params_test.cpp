/*
 * Runs ValidatePageParams on page sizes and margins and checks that it corrects them in place.
 * Sides are held to 1440..31680 and margins to 0..40 percent of the side they are measured along,
 * rounded to the nearest twip.
 */
#include "model/page_params.h"

#include <gtest/gtest.h>

namespace {

struct ValidateCase {
    std::int32_t width, height, left, right, top, bottom;
    std::int32_t width2, height2, left2, right2, top2, bottom2;
};
// Left and right are limited by the width, top and bottom by the height: 12240 * 0.4 = 4896 and
// 15840 * 0.4 = 6336.
constexpr ValidateCase kValidate[] = {
    {12240, 15840, 1800, 1800, 1440, 1440, 12240, 15840, 1800, 1800, 1440, 1440},
    {1000, 15840, 0, 0, 0, 0, 1440, 15840, 0, 0, 0, 0},
    {40000, 15840, 0, 0, 0, 0, 31680, 15840, 0, 0, 0, 0},
    {1440, 31680, 0, 0, 0, 0, 1440, 31680, 0, 0, 0, 0},
    {1439, 31681, 0, 0, 0, 0, 1440, 31680, 0, 0, 0, 0},
    {12240, 15840, 0, 0, 7000, 6336, 12240, 15840, 0, 0, 6336, 6336},
    {12240, 15840, -1, 4897, -50, 0, 12240, 15840, 0, 4896, 0, 0},
    // 40% of the clamped side: 1440 * 0.4 = 576.
    {100, 100, 999, 999, 999, 999, 1440, 1440, 576, 576, 576, 576},
    // 12243 * 0.4 = 4897.2 rounds down, 12244 * 0.4 = 4897.6 rounds up.
    {12243, 12244, 9999, 9999, 9999, 9999, 12243, 12244, 4897, 4897, 4898, 4898},
};

}  // namespace

TEST(PageParams, ValidateClampsAtTheLimits) {
    for (const auto& c : kValidate) {
        TPageParams p;
        p.PageWidth = c.width;
        p.PageHeight = c.height;
        p.LeftMargin = c.left;
        p.RightMargin = c.right;
        p.TopMargin = c.top;
        p.BottomMargin = c.bottom;
        // The margin limit has to come from the side after its own clamping: a side of 100 becomes
        // 1440 and allows 576, where the raw side would allow 40.
        ValidatePageParams(p);
        EXPECT_EQ(p.PageWidth, c.width2) << c.width;
        EXPECT_EQ(p.PageHeight, c.height2) << c.height;
        EXPECT_EQ(p.LeftMargin, c.left2) << c.left;
        EXPECT_EQ(p.RightMargin, c.right2) << c.right;
        EXPECT_EQ(p.TopMargin, c.top2) << c.top;
        EXPECT_EQ(p.BottomMargin, c.bottom2) << c.bottom;
    }
}
