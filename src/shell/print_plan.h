#pragma once
// Which pages go into which job: the copies are made by the program, so the
// print service is always asked for one copy.
#include <cstdint>
#include <vector>

struct TPrintPlanRequest {
    std::int32_t First = 0;  // zero-based, inclusive
    std::int32_t Last = 0;
    std::int32_t Copies = 1;
    bool Collate = false;
    // A file takes every sheet: collated copies written as separate jobs
    // would overwrite one another.
    bool ToFile = false;
};

// The sheets of each job, as page indexes, in order.
std::vector<std::vector<std::int32_t>> PlanPrintJobs(const TPrintPlanRequest& request);

// Where the page's left edge falls on a sheet (both widths in printer pixels):
// centred on a wider sheet, at the edge of a narrower one.
std::int32_t HorizontalPageOffset(std::int32_t sheetWidth, std::int32_t pageWidth);
