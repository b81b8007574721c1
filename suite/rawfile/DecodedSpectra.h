#pragma once

#include "suite/rawfile/MzmlContent.h"
#include "suite/rawfile/MzmlWindow.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mzml {

class ArrayDecoder;

// The decoded points of one spectrum as they are kept: x (m/z, or nm for PDA) and y, each as
// float or double as the file stores it, sorted by x, with points that are not finite left out;
// with the spectrum's total and base peak.
struct Points
{
    const std::byte* x = nullptr;
    const std::byte* y = nullptr;
    std::size_t count = 0;
    bool xDouble = true;
    bool yDouble = true;
    double total = 0.0;
    double basePeakMass = 0.0;
    double basePeakIntensity = 0.0;

    double xAt(std::size_t i) const { return xDouble ? reinterpret_cast<const double*>(x)[i] : reinterpret_cast<const float*>(x)[i]; }
    double yAt(std::size_t i) const { return yDouble ? reinterpret_cast<const double*>(y)[i] : reinterpret_cast<const float*>(y)[i]; }

    // Calls f(xs, ys, count) with the arrays as their own types (float or double each).
    template <class F>
    decltype(auto) visit(F&& f) const
    {
        const auto asX = [&](auto* xs) -> decltype(auto) {
            if (yDouble)
                return f(xs, reinterpret_cast<const double*>(y), count);
            return f(xs, reinterpret_cast<const float*>(y), count);
        };
        if (xDouble)
            return asX(reinterpret_cast<const double*>(x));
        return asX(reinterpret_cast<const float*>(x));
    }
};

// Every spectrum of a run decoded, without an allocation per spectrum: in one block allocated once
// when the sizes are known (allocate), or in a few stretches per thread when the spectra are
// decoded as they are read (prepare, take); each value in the precision the file gives it (8 bytes
// for a 64-bit m/z, 4 for a 32-bit intensity) instead of two doubles per point.
class DecodedSpectra
{
public:
    // The bytes the decoded points of a spectrum take (each array rounded up to 8 bytes).
    static std::int64_t bytesFor(const SpectrumInfo& s);

    // Decodes a spectrum's arrays (whose text `file` holds) into `place` (bytesFor(s) bytes,
    // 8-byte aligned) and describes them in `points`; `nonFinite` tells whether points were left
    // out. False with `error` on damage; running out of memory throws std::bad_alloc.
    static bool decode(ArrayDecoder& decoder, const Window& file, const SpectrumInfo& s, std::byte* place, Points& points,
                       bool& nonFinite, QString& error);
    // The bytes of the file that hold a spectrum's arrays, [from, to).
    static void arraysAt(const SpectrumInfo& s, std::int64_t& from, std::int64_t& to);

    // Makes room for the spectra (throws std::bad_alloc); the points are filled in by set().
    void allocate(const std::vector<SpectrumInfo>& spectra);
    bool allocated() const { return m_block != nullptr; }
    std::byte* placeOf(std::size_t i) { return m_block.get() + m_at[i]; }
    // Gives the block its memory, large page by large page, with the other threads that call it,
    // and returns once every page has it; what the block holds is left as it is. The threads that
    // decode call it first: a large page first written by several threads at once is cleared by
    // each of them, one given its memory by one thread is cleared once.
    void giveMemory();

    // Makes room for `spectra` spectra whose points are placed as they are decoded, by threads
    // 0 to threads-1 (take()), when their sizes are not known beforehand.
    void prepare(std::size_t spectra, unsigned threads);
    // Room for `bytes` bytes, 8-byte aligned, for thread `worker`: from stretches of memory that
    // this thread alone takes from, so that no page is first written by two threads, in small
    // pages, so that what a thread leaves unused costs less than a page. Throws std::bad_alloc.
    std::byte* take(unsigned worker, std::int64_t bytes);

    DecodedSpectra() = default;
    ~DecodedSpectra();
    DecodedSpectra(const DecodedSpectra&) = delete;
    DecodedSpectra& operator=(const DecodedSpectra&) = delete;
    void set(std::size_t i, const Points& points) { m_points[i] = points; }
    const Points& operator[](std::size_t i) const { return m_points[i]; }

private:
    struct Unmap
    {
        std::size_t length;
        void operator()(std::byte* p) const;
    };
    std::unique_ptr<std::byte[], Unmap> m_block{nullptr, Unmap{0}};
    std::vector<std::int64_t> m_at;
    std::vector<Points> m_points;
    std::atomic<std::size_t> m_claimed{0}, m_given{0};

    struct alignas(64) Stretch
    {
        std::byte* at = nullptr;
        std::int64_t left = 0;
    };
    std::vector<Stretch> m_free;    // by thread, what is left of its stretch
    std::vector<std::unique_ptr<std::byte[], Unmap>> m_stretches;
    std::mutex m_stretchesMutex;
};

}
