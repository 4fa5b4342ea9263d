// SPDX-License-Identifier: MIT
// libFuzzer target over the clip checker: no input may crash it or read outside it, and what it
// accepts is whole frames inside the input.
#include "WavFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const forca::WavCheck check = forca::checkWav({data, size});
    if (check) {
        const auto& clip = check.clip;
        const std::size_t frame = std::size_t(clip.channels * clip.bitsPerSample / 8);
        if (clip.samples.empty() || frame == 0 || clip.samples.size() % frame != 0 ||
            clip.samples.data() < data || clip.samples.data() + clip.samples.size() > data + size) {
            std::abort();
        }
    }
    return 0;
}
