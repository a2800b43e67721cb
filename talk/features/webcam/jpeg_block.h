#pragma once
/// JPEG data in one block from the C heap: the camera medium holds it between the frame request
/// that hands it out and the release that hands it back, so it must outlive any C++ owner.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace talk::webcam {

class JpegBlock {
public:
    JpegBlock() = default;
    /// Takes a block from `std::malloc` (or `std::realloc`) of `size` bytes.
    JpegBlock(std::uint8_t* data, std::size_t size) : data_(data), size_(data != nullptr ? size : 0) {}

    explicit operator bool() const { return data_ != nullptr; }
    const std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

    /// Gives the block up; it is freed later with `JpegBlock::free`.
    std::uint8_t* release() {
        size_ = 0;
        return data_.release();
    }
    static void free(std::uint8_t* data) { std::free(data); }

private:
    struct Free {
        void operator()(std::uint8_t* data) const { std::free(data); }
    };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};

}  // namespace talk::webcam
