#include "suite/rawfile/DecodedSpectra.h"

#include "suite/rawfile/MzmlDecoder.h"
#include "suite/rawfile/WorkQueue.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numeric>
#include <thread>

namespace mzml {

namespace {

std::int64_t rounded(std::int64_t bytes) { return (bytes + 7) / 8 * 8; }

// Sorts the points by x and leaves out those that are not finite, in place; true when points
// were left out. Out-of-order and non-finite points are rare, so this is the slow way round.
template <class X, class Y>
bool mend(X* xs, Y* ys, std::size_t& n)
{
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(xs[i]) && std::isfinite(ys[i]))
            order.push_back(i);
    const bool dropped = order.size() != n;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
    std::vector<X> x(order.size());
    std::vector<Y> y(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        x[k] = xs[order[k]];
        y[k] = ys[order[k]];
    }
    std::copy(x.begin(), x.end(), xs);
    std::copy(y.begin(), y.end(), ys);
    n = order.size();
    return dropped;
}

// One pass finds both points that are not finite and points out of order, and sums the
// intensities; the rare spectrum with either is mended and summed again.
template <class X, class Y>
bool finish(X* xs, Y* ys, Points& p)
{
    bool dropped = false;
    bool sorted = true, finite = true;
    for (std::size_t k = 0; k < p.count; ++k) {
        finite &= std::isfinite(xs[k]) & std::isfinite(ys[k]);
        sorted &= k == 0 || !(xs[k] < xs[k - 1]);
    }
    if (!sorted || !finite)
        dropped = mend(xs, ys, p.count);
    double total = 0.0, best = 0.0, bestMass = 0.0;
    for (std::size_t k = 0; k < p.count; ++k) {
        const double v = double(ys[k]);
        total += v;
        if (v > best) {
            best = v;
            bestMass = double(xs[k]);
        }
    }
    p.total = total;
    p.basePeakIntensity = best;
    p.basePeakMass = bestMass;
    return dropped;
}

}

std::int64_t DecodedSpectra::bytesFor(const SpectrumInfo& s)
{
    if (!s.x.present() || s.x.count <= 0)
        return 0;
    return rounded(s.x.count * storedWidth(s.x)) + rounded(s.y.count * storedWidth(s.y));
}

void DecodedSpectra::arraysAt(const SpectrumInfo& s, std::int64_t& from, std::int64_t& to)
{
    from = to = s.elementOffset;
    if (!s.x.present() || s.x.count <= 0)
        return;
    from = std::min(s.x.offset, s.y.offset);
    to = std::max(s.x.offset + s.x.length, s.y.offset + s.y.length);
}

bool DecodedSpectra::decode(ArrayDecoder& decoder, const Window& file, const SpectrumInfo& s, std::byte* place, Points& points,
                            bool& nonFinite, QString& error)
{
    points = Points();
    nonFinite = false;
    if (!s.x.present() || s.x.count <= 0)
        return true;
    points.count = std::size_t(s.x.count);
    points.xDouble = storedWidth(s.x) == 8;
    points.yDouble = storedWidth(s.y) == 8;
    std::byte* x = place;
    std::byte* y = place + rounded(s.x.count * storedWidth(s.x));
    if (!decoder.decodeStored(file, s.x, x, error) || !decoder.decodeStored(file, s.y, y, error))
        return false;
    points.x = x;
    points.y = y;
    const auto run = [&](auto* xs, auto* ys) { nonFinite = finish(xs, ys, points); };
    if (points.xDouble) {
        if (points.yDouble)
            run(reinterpret_cast<double*>(x), reinterpret_cast<double*>(y));
        else
            run(reinterpret_cast<double*>(x), reinterpret_cast<float*>(y));
    } else {
        if (points.yDouble)
            run(reinterpret_cast<float*>(x), reinterpret_cast<double*>(y));
        else
            run(reinterpret_cast<float*>(x), reinterpret_cast<float*>(y));
    }
    return true;
}

DecodedSpectra::~DecodedSpectra() = default;

void DecodedSpectra::Unmap::operator()(std::byte* p) const
{
    if (p)
        munmap(p, length);
}

void DecodedSpectra::allocate(const std::vector<SpectrumInfo>& spectra)
{
    std::vector<std::int64_t> at(spectra.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < spectra.size(); ++i) {
        at[i] = total;
        total += bytesFor(spectra[i]);
    }
    // A mapping of its own, whose pages the system gives as they are first written, spectrum by
    // spectrum; in large pages where it can, so that a run of a gigabyte is not half a million
    // page faults.
    const std::size_t length = std::size_t(std::max<std::int64_t>(total, 8));
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, length, MADV_HUGEPAGE);
#endif
    m_block = std::unique_ptr<std::byte[], Unmap>(static_cast<std::byte*>(block), Unmap{length});
    m_claimed = 0;
    m_given = 0;
    m_points.assign(spectra.size(), Points());
    m_at = std::move(at);
}

void DecodedSpectra::prepare(std::size_t spectra, unsigned threads)
{
    m_points.clear();
    m_points.reserve(spectra);
    giveMemoryInParallel(m_points.data(), spectra * sizeof(Points));
    m_points.resize(spectra);
    m_free.assign(threads, Stretch());
}

std::byte* DecodedSpectra::take(unsigned worker, std::int64_t bytes)
{
    constexpr std::int64_t kStretch = 4 << 20;
    bytes = rounded(std::max<std::int64_t>(bytes, 8));
    Stretch& free = m_free[worker];
    if (free.left < bytes) {
        const std::size_t length = std::size_t(std::max(bytes, kStretch));
        void* stretch = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (stretch == MAP_FAILED)
            throw std::bad_alloc();
        std::unique_ptr<std::byte[], Unmap> owned(static_cast<std::byte*>(stretch), Unmap{length});
#ifdef MADV_NOHUGEPAGE
        madvise(stretch, length, MADV_NOHUGEPAGE);
#endif
        {
            std::lock_guard<std::mutex> lock(m_stretchesMutex);
            m_stretches.push_back(std::move(owned));
        }
        free.at = static_cast<std::byte*>(stretch);
        free.left = std::int64_t(length);
    }
    std::byte* place = free.at;
    free.at += bytes;
    free.left -= bytes;
    return place;
}

void DecodedSpectra::giveMemory()
{
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    if (!m_block)
        return;
    // Large pages by their place in memory, so that no two threads give memory to the same one.
    const auto begin = reinterpret_cast<std::uintptr_t>(m_block.get());
    const std::uintptr_t end = begin + m_block.get_deleter().length;
    const std::uintptr_t first = begin / kLargePage * kLargePage;
    const std::size_t pages = std::size_t((end - first + kLargePage - 1) / kLargePage);
    for (std::size_t k; (k = m_claimed.fetch_add(1, std::memory_order_relaxed)) < pages;) {
        // A write, since a read would map the shared zero page and leave the clearing to the decoding.
        reinterpret_cast<volatile std::byte*>(std::max(first + k * kLargePage, begin))[0] = std::byte{0};
        m_given.fetch_add(1, std::memory_order_release);
    }
    // That write must not land after a value another thread has decoded there.
    while (m_given.load(std::memory_order_acquire) < pages)
        std::this_thread::yield();
}

}
