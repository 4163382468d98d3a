#pragma once
// Large buffers of the datasets' rows, kept for reuse when a dataset lets them go. A buffer of a
// megabyte or more comes from the system as fresh pages and goes back to it when freed, so that
// every opening of a large query would fault on each page again (a cost that depends on what ran
// before, not on the query). Buffers of at least MinBytes are kept, up to MaxBytes in all, and
// the next dataset that grows takes the smallest one that fits. Datasets freed after the pool
// itself (at exit, or as a library unloads) free their buffers as usual.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

namespace vex::platform {

class BufferPool {
public:
    static constexpr size_t MinBytes = size_t(64) << 10;
    static constexpr size_t MaxBytes = size_t(64) << 20;

    // An empty vector with room for at least `count` elements.
    template <typename T> static std::vector<T> Take(size_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (Kept<T> *kept = Kept<T>::Get()) {
                std::vector<std::vector<T>> &buffers = kept->buffers;
                size_t best = buffers.size();
                for (size_t i = 0; i < buffers.size(); ++i)
                    if (buffers[i].capacity() >= count &&
                        (best == buffers.size() ||
                         buffers[i].capacity() < buffers[best].capacity()))
                        best = i;
                if (best < buffers.size()) {
                    std::vector<T> found = std::move(buffers[best]);
                    buffers.erase(buffers.begin() + std::ptrdiff_t(best));
                    total_ -= found.capacity() * sizeof(T);
                    found.clear();
                    return found;
                }
            }
        }
        std::vector<T> fresh;
        fresh.reserve(count);
        return fresh;
    }

    // Keeps a vector's buffer when it is large and the pool has room; frees it otherwise.
    template <typename T> static void Give(std::vector<T> &&buffer)
    {
        const size_t bytes = buffer.capacity() * sizeof(T);
        if (bytes < MinBytes)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        Kept<T> *kept = Kept<T>::Get();
        if (!kept || total_ + bytes > MaxBytes)
            return;
        total_ += bytes;
        kept->buffers.push_back(std::move(buffer));
    }

    // Grows a vector to `size` elements (new ones `fill`), moving it into a kept buffer rather
    // than reallocating when it must grow.
    template <typename T> static void Resize(std::vector<T> &v, size_t size, const T &fill)
    {
        if (size > v.capacity()) {
            std::vector<T> larger = Take<T>(std::max(size, v.capacity() * 2));
            larger.insert(larger.end(), v.begin(), v.end());
            Give(std::move(v));
            v = std::move(larger);
        }
        v.resize(size, fill);
    }

    // Bytes kept now (diagnostics).
    static size_t KeptBytes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return total_;
    }

private:
    // The buffers of one element type; gone (Get() null) once destroyed at exit.
    template <typename T> struct Kept {
        std::vector<std::vector<T>> buffers;
        ~Kept()
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::vector<T> &b : buffers)
                total_ -= b.capacity() * sizeof(T);
            alive = false;
        }
        static Kept *Get()
        {
            static Kept kept;
            return alive ? &kept : nullptr;
        }
        static inline bool alive = true;
    };
    // Constant-initialized and never destroyed: usable however late a dataset goes.
    static inline std::mutex mutex_;
    static inline size_t total_ = 0;
};

} // namespace vex::platform
