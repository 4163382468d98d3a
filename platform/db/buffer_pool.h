#pragma once
// Large buffers of the datasets' rows, kept for reuse when a dataset lets them go. A buffer of a
// megabyte or more comes from the system as fresh pages and goes back to it when freed, so that
// every opening of a large query would fault on each page again (a cost that depends on what ran
// before, not on the query). Buffers of at least MinBytes are kept, up to MaxBytes in all, and
// the next dataset that grows takes the smallest one that fits. The pool lives as long as the
// process (it is never destroyed, so that datasets freed at exit can still give to it).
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
            std::lock_guard<std::mutex> lock(Mutex());
            std::vector<std::vector<T>> &kept = Kept<T>();
            size_t best = kept.size();
            for (size_t i = 0; i < kept.size(); ++i)
                if (kept[i].capacity() >= count &&
                    (best == kept.size() || kept[i].capacity() < kept[best].capacity()))
                    best = i;
            if (best < kept.size()) {
                std::vector<T> found = std::move(kept[best]);
                kept.erase(kept.begin() + std::ptrdiff_t(best));
                Total() -= found.capacity() * sizeof(T);
                found.clear();
                return found;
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
        std::lock_guard<std::mutex> lock(Mutex());
        if (Total() + bytes > MaxBytes)
            return;
        Total() += bytes;
        Kept<T>().push_back(std::move(buffer));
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
        std::lock_guard<std::mutex> lock(Mutex());
        return Total();
    }

private:
    static std::mutex &Mutex()
    {
        static auto *mutex = new std::mutex;
        return *mutex;
    }
    static size_t &Total()
    {
        static size_t total = 0;
        return total;
    }
    template <typename T> static std::vector<std::vector<T>> &Kept()
    {
        static auto *kept = new std::vector<std::vector<T>>;
        return *kept;
    }
};

} // namespace vex::platform
