#pragma once
// Reading PNGs with libpng straight into memory the caller hands out once the size is known (a
// texture's own pixels, an Image), as 8-bit RGBA bytes (SDL_PIXELFORMAT_RGBA32), whatever the
// file's colour type, depth or interlacing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Where the rows go: called once with the picture's size; returns the first row and sets the
// distance between rows in bytes (at least width * 4), or null to give up.
using PngRowsFor = std::function<uint8_t*(int width, int height, size_t* pitch)>;

enum class PngChecks {
    Verify,  // CRC of every chunk and the zlib checksum: for files from anywhere
    Skip,    // the game's own built art, read at every start: a truncated or malformed file still
             // fails, a flipped bit inside the pixels shows as a wrong pixel
};

// False, with a reason in `error`, when the file cannot be read or is not a PNG; `rows` was then
// perhaps called and partly written. With PngChecks::Skip a stored picture is copied straight from
// the file (ReadStoredPng below), any other through libpng.
bool ReadPngFile(const std::string& path, const PngRowsFor& rows, PngChecks checks, std::string* error);
bool ReadPngMemory(const uint8_t* data, size_t size, const PngRowsFor& rows, PngChecks checks, std::string* error);

// A picture stored as our atlas pages are: 8-bit RGBA, not interlaced, zlib's stored blocks, no
// row filters, so its pixels are bytes of the file in order. Such a one is copied into `rows`
// (checksums unread); anything else is left alone (`rows` not called) for libpng to read.
enum class StoredPng { Read, NotStored, NoRoom };
StoredPng ReadStoredPng(const uint8_t* data, size_t size, const PngRowsFor& rows);

}  // namespace platform
