/*
 * Talks to CUPS over its default connection to look up paper names, query printers and submit a
 * PDF. Each query fetches the list of destinations afresh and frees it before returning, so no
 * state is kept between calls. Submitting goes through a fixed sequence: create the job, start its
 * document, send the file in chunks, finish the document; a failure while sending cancels the job.
 */
#include "platform/print_service.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/errors.h"

namespace {

// cupsFreeDests needs the length of the array as well as its address, so the deleter carries it.
struct TDestsDeleter {
    int Count;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(Count, dests); }
};

// Writes whole numbers without a fraction: 1764 gives "176.4" and 2100 gives "210".
std::string TenthsText(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

[[noreturn]] void RaiseServiceError(const std::string& what) {
    throw EGeneralError(what + ": " + cupsLastErrorString() + " - SubmitPdfJob");
}

}  // namespace

std::string StandardMediaName(int widthHundredthsMm, int heightHundredthsMm) {
    const pwg_media_t* media = pwgMediaForSize(widthHundredthsMm, heightHundredthsMm);
    // For a size no standard paper has, the library makes up a "custom_" name.
    if (media == nullptr || media->pwg == nullptr || std::string(media->pwg).starts_with("custom_")) return {};
    return media->pwg;
}

std::string CustomMediaName(int widthTenthsMm, int heightTenthsMm) {
    return "Custom." + TenthsText(widthTenthsMm) + "x" + TenthsText(heightTenthsMm) + "mm";
}

bool AnyPrinterInstalled() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // The count is a plain number, so it stays usable after the list is freed.
    cupsFreeDests(count, dests);
    return count > 0;
}

int PrinterResolution(const std::string& printer) {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const std::unique_ptr<cups_dest_t, TDestsDeleter> owned(dests, TDestsDeleter{count});
    // Points into the list that `owned` frees, so it must not be freed by itself or used after
    // this function. An unknown printer gives null and so the result 0.
    cups_dest_t* dest = cupsGetDest(printer.c_str(), nullptr, count, dests);
    if (dest == nullptr) return 0;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info == nullptr) return 0;
    int dpi = 0;
    if (ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attr, 0, &y, &units);
        // Converts dots per centimetre with rounding: 118 gives (118 * 254 + 50) / 100 = 300. Only
        // the horizontal resolution is used.
        dpi = units == IPP_RES_PER_CM ? (x * 254 + 50) / 100 : x;
    }
    cupsFreeDestInfo(info);
    return dpi;
}

int SubmitPdfJob(const TPrintJobTicket& ticket, const std::string& pdfPath) {
    cups_option_t* options = nullptr;
    // cupsAddOption may move the array and returns its new length, so both are carried from call
    // to call.
    int optionCount = cupsAddOption("copies", "1", 0, &options);
    // Without a media name the option is left out and the choice of paper stays with the printer.
    if (!ticket.Media.empty()) optionCount = cupsAddOption("media", ticket.Media.c_str(), optionCount, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, ticket.Printer.c_str(), ticket.Title.c_str(), optionCount, options);
    // Freed before the result is looked at, so a refused job releases the options too.
    cupsFreeOptions(optionCount, options);
    if (job == 0) RaiseServiceError("The printer \"" + ticket.Printer + "\" refused the job");

    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(pdfPath.c_str(), "rb"), &std::fclose);
    if (!file) throw EGeneralError("Cannot read the print file \"" + pdfPath + "\" - SubmitPdfJob");
    // The final 1 marks this as the job's last document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, ticket.Printer.c_str(), job, ticket.Title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, ticket.Printer.c_str(), job, 0);
        RaiseServiceError("The job could not be sent to \"" + ticket.Printer + "\"");
    }
    std::vector<char> chunk(64 * 1024);
    bool sent = true;
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get()))
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.data(), n) != HTTP_STATUS_CONTINUE) {
            sent = false;
            break;
        }
    // Called even after a failed write, since it closes the request and collects the service's
    // answer. Both results must be good for the job to count as sent.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, ticket.Printer.c_str()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, ticket.Printer.c_str(), job, 0);
        RaiseServiceError("The job could not be sent to \"" + ticket.Printer + "\"");
    }
    return job;
}
