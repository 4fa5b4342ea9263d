// SPDX-License-Identifier: MIT
#include "WavFile.h"

namespace forca {

namespace {

// Walks the chunks of a RIFF file in order and returns the sample bytes of its first data chunk
// with their format, or a refusal at the first rule broken. A fmt chunk must come before the data;
// chunks of other kinds are stepped over. Numbers are put together byte by byte, so neither the
// machine's byte order nor alignment matters. The samples returned point into the caller's bytes,
// which must outlive them.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool is(const std::uint8_t* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

WavCheck refuse(const char* why) {
    return {{}, why};
}

} // namespace

WavCheck checkWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxClipBytes) {
        return refuse("arquivo grande demais");
    }
    if (bytes.size() < 12 || !is(bytes.data(), "RIFF") || !is(bytes.data() + 8, "WAVE")) {
        return refuse("não é um arquivo WAV");
    }
    // The RIFF size must fit in the file; bytes after it are ignored.
    const std::size_t riffEnd = std::size_t(le32(bytes.data() + 4)) + 8;
    // Where size_t has 32 bits the sum above can wrap to a few bytes; the lower bound refuses that
    // too.
    if (riffEnd > bytes.size() || riffEnd < 12) {
        return refuse("tamanho do RIFF não confere com o arquivo");
    }
    WavClip clip;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= riffEnd) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = le32(chunk + 4);
        // Compared by subtraction, as at + 8 + size could overflow; the loop's condition keeps the
        // right side from going below zero.
        if (size > riffEnd - at - 8) {
            return refuse("um bloco passa do fim do arquivo");
        }
        const std::uint8_t* body = chunk + 8;
        if (is(chunk, "fmt ")) {
            if (size < 16) {
                return refuse("bloco fmt curto demais");
            }
            if (le16(body) != 1) {
                return refuse("não é PCM");
            }
            clip.channels = le16(body + 2);
            // A rate too large for int turns negative here and fails the range check below.
            clip.sampleRate = int(le32(body + 4));
            clip.bitsPerSample = le16(body + 14);
            const unsigned blockAlign = le16(body + 12);
            if (clip.channels < 1 || clip.channels > 2) {
                return refuse("número de canais inválido");
            }
            if (clip.bitsPerSample != 8 && clip.bitsPerSample != 16) {
                return refuse("amostras que não são de 8 ou 16 bits");
            }
            if (clip.sampleRate < 8000 || clip.sampleRate > 192000) {
                return refuse("taxa de amostragem inválida");
            }
            const unsigned frame = unsigned(clip.channels * clip.bitsPerSample / 8);
            // Stereo, 16 bits at 44100 Hz: frame 4, byte rate 176400.
            if (blockAlign != frame || le32(body + 8) != unsigned(clip.sampleRate) * frame) {
                return refuse("bloco fmt incoerente");
            }
            haveFormat = true;
        } else if (is(chunk, "data")) {
            if (!haveFormat) {
                return refuse("dados antes do bloco fmt");
            }
            const std::size_t frame = std::size_t(clip.channels * clip.bitsPerSample / 8);
            // A cut last frame is dropped: 10 bytes of 4-byte frames keep 8. The fmt checks rule
            // out a zero frame.
            const std::size_t whole = size - size % frame;
            if (whole == 0) {
                return refuse("sem amostras");
            }
            clip.samples = bytes.subspan(at + 8, whole);
            return {clip, {}};
        }
        // A 5-byte chunk moves on by 14: header, body and pad.
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return refuse(haveFormat ? "sem bloco de dados" : "sem bloco fmt");
}

} // namespace forca
