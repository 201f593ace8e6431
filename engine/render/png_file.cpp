// The one place stb_image_write is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "engine/render/png_file.h"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// Appends, so the bytes end up in order whether the encoder hands them over in one piece or
// several.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The picture is encoded in memory, written to a new file beside its place, every write checked and
// synced, then renamed over the name: a full disk leaves no truncated PNG behind, and the failure is
// reported instead of a zero exit.
void WriteWhole(const std::string& path, const std::vector<uint8_t>& png) {
    struct stat st;
    // lstat does not follow links, so a symbolic link is refused like a directory or device. A
    // path that does not exist yet passes.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw RenderError(path + ": not a plain file, so the picture is not written there");
    // The temporary file shares the target's directory because rename cannot cross file systems.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp overwrites the X's in place, hence the writable, null-terminated copy. It creates
    // the file for its owner only, so the mode is widened next.
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw RenderError(path + ": cannot write the picture (" + std::strerror(errno) + ")");
    ::fchmod(fd, 0644);
    bool ok = true;
    // write may take fewer bytes than asked, so `done` advances by what was accepted.
    for (size_t done = 0; ok && done < png.size();) {
        ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the message.
            if (n == 0) errno = ENOSPC;
            ok = false;
        } else {
            done += size_t(n);
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    // Saved before close and unlink can overwrite it, so the message names the first failure.
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        throw RenderError(path + ": cannot write the picture (" + std::strerror(saved) + ")");
    }
}

void Write(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    // Signs are tested before the casts, and the product is taken in size_t so it cannot overflow
    // int. A 2x2 RGB picture needs 12 bytes; a longer buffer is accepted.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * size_t(channels))
        throw RenderError(path + ": no picture to write");
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Collect, &png, width, height, channels, pixels.data(), width * channels))
        throw RenderError(path + ": cannot write the picture");
    WriteWhole(path, png);
}

}  // namespace

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    Write(path, width, height, 3, rgb);
}

void WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    Write(path, width, height, 4, rgba);
}

}  // namespace engine
