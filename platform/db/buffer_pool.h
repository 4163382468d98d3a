#pragma once
// Large buffers of the datasets' rows, kept for reuse when a dataset lets them go. A buffer of a
// megabyte or more comes from the system as fresh pages and goes back to it when freed, so that
// every opening of a large query would fault on each page again (a cost that depends on what ran
// before, not on the query). Buffers of at least MinBytes are kept, up to MaxBytes in all, and
// the next dataset that grows takes the smallest one that fits. Datasets freed after the pool
// itself (at exit, or as a library unloads) free their buffers as usual.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vex::platform {

// An allocator whose vectors grow without writing their new elements (a plain resize leaves
// them as they were): the rows' value buffers are written cell by cell as a result is read, and
// a null cell's value is never read, so zeroing them first would be a wasted pass over memory.
template <typename T> struct UninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U> UninitializedAllocator(const UninitializedAllocator<U> &) noexcept {}
    template <typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    template <typename U, typename... Args> void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

// A buffer of plain values (numbers, bytes) whose growth leaves the new elements unwritten.
template <typename T> using PlainBuffer = std::vector<T, UninitializedAllocator<T>>;

class BufferPool {
public:
    static constexpr size_t MinBytes = size_t(64) << 10;
    static constexpr size_t MaxBytes = size_t(64) << 20;

    // An empty buffer with room for at least `count` elements.
    template <typename T> static PlainBuffer<T> Take(size_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (Kept<T> *kept = Kept<T>::Get()) {
                std::vector<PlainBuffer<T>> &buffers = kept->buffers;
                size_t best = buffers.size();
                for (size_t i = 0; i < buffers.size(); ++i)
                    if (buffers[i].capacity() >= count &&
                        (best == buffers.size() ||
                         buffers[i].capacity() < buffers[best].capacity()))
                        best = i;
                if (best < buffers.size()) {
                    PlainBuffer<T> found = std::move(buffers[best]);
                    buffers.erase(buffers.begin() + std::ptrdiff_t(best));
                    total_ -= found.capacity() * sizeof(T);
                    found.clear();
                    return found;
                }
            }
        }
        PlainBuffer<T> fresh;
        fresh.reserve(count);
        return fresh;
    }

    // Keeps a buffer when it is large and the pool has room; frees it otherwise.
    template <typename T> static void Give(PlainBuffer<T> &&buffer)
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

    // Grows a buffer to `size` elements (new ones `fill`), moving it into a kept buffer rather
    // than reallocating when it must grow.
    template <typename T> static void Resize(PlainBuffer<T> &v, size_t size, const T &fill)
    {
        Reserve(v, size);
        v.resize(size, fill);
    }
    // The same, leaving the new elements unwritten.
    template <typename T> static void Grow(PlainBuffer<T> &v, size_t size)
    {
        Reserve(v, size);
        v.resize(size);
    }

    // Bytes kept now (diagnostics).
    static size_t KeptBytes()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return total_;
    }

private:
    template <typename T> static void Reserve(PlainBuffer<T> &v, size_t size)
    {
        if (size > v.capacity()) {
            PlainBuffer<T> larger = Take<T>(std::max(size, v.capacity() * 2));
            larger.insert(larger.end(), v.begin(), v.end());
            Give(std::move(v));
            v = std::move(larger);
        }
    }

    // The buffers of one element type; gone (Get() null) once destroyed at exit.
    template <typename T> struct Kept {
        std::vector<PlainBuffer<T>> buffers;
        ~Kept()
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const PlainBuffer<T> &b : buffers)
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
