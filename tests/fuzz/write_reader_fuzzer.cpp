// libFuzzer entry point; see fuzz_inputs.h.
#include "fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWriteReader(TFuzzInput(data, size));
    return 0;
}
