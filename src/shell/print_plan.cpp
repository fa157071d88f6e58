/*
 * Turns a page range and copy count into lists of page indexes, one list per job, and centres
 * pages on wider sheets.
 */
#include "shell/print_plan.h"

#include <algorithm>

std::vector<std::vector<std::int32_t>> PlanPrintJobs(const TPrintPlanRequest& request) {
    const std::int32_t copies = std::max(1, request.Copies);
    std::vector<std::vector<std::int32_t>> jobs;
    if (request.Last < request.First) return jobs;
    if (!request.Collate) {
        std::vector<std::int32_t>& job = jobs.emplace_back();
        // Pages 0 to 1 in two copies give one job: 0, 0, 1, 1.
        for (std::int32_t page = request.First; page <= request.Last; ++page) job.insert(job.end(), copies, page);
        return jobs;
    }
    for (std::int32_t copy = 0; copy < copies; ++copy) {
        // Collated, the same request gives two jobs of 0, 1, or for a file one job of 0, 1, 0, 1.
        if (jobs.empty() || !request.ToFile) jobs.emplace_back();
        for (std::int32_t page = request.First; page <= request.Last; ++page) jobs.back().push_back(page);
    }
    return jobs;
}

std::int32_t HorizontalPageOffset(std::int32_t sheetWidth, std::int32_t pageWidth) {
    return sheetWidth > pageWidth ? (sheetWidth - pageWidth) / 2 : 0;
}
