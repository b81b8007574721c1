/*
 * Decodes spectra on the threads that read them, within a shared byte allowance. begin must come
 * first: it sizes the per-worker and per-spectrum slots, so parallel calls to spectrum write to
 * separate elements without a lock. Failures go through fail, which keeps the lowest index under a
 * mutex. outcome and the take methods are for when the workers have finished, since they read
 * without locking.
 */
#include "suite/rawfile/DecodingSink.h"

#include "suite/rawfile/DecodedSpectra.h"
#include "suite/rawfile/MzmlDecoder.h"

#include <new>

namespace mzml {

DecodingSink::DecodingSink(std::int64_t allowance) : m_allowance(allowance) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
DecodingSink::~DecodingSink() = default;

void DecodingSink::begin(unsigned threads, std::size_t spectra)
{
    m_spectra = std::make_unique<DecodedSpectra>();
    m_spectra->prepare(spectra, threads);
    m_decoders.clear();
    m_decoders.resize(threads);
    m_nonFinite.assign(spectra, 0);
}

void DecodingSink::fail(std::size_t index, Outcome outcome, const QString& text)
{
    std::lock_guard<std::mutex> lock(m_failureMutex);
    if (index >= m_failedAt)
        return;
    m_failedAt = index;
    m_failure = outcome;
    m_failureText = text;
    // Relaxed order is enough: a worker that sees an older value merely decodes a spectrum that
    // was not needed.
    m_stopAt.store(index, std::memory_order_relaxed);
}

void DecodingSink::spectrum(unsigned worker, std::size_t index, const SpectrumInfo& s, const Window& bytes)
{
    if (index >= m_stopAt.load(std::memory_order_relaxed) || m_overBudget.load(std::memory_order_relaxed))
        return;
    const std::int64_t needed = DecodedSpectra::bytesFor(s);
    // fetch_add returns the total before this call, so needed is added again: with 70 of 100
    // reserved, a spectrum of 40 makes 110 and is refused.
    if (m_reserved.fetch_add(needed, std::memory_order_relaxed) + needed > m_allowance) {
        m_overBudget = true;
        return;
    }
    try {
        std::unique_ptr<ArrayDecoder>& decoder = m_decoders[worker];
        if (!decoder)
            decoder = std::make_unique<ArrayDecoder>();
        std::byte* place = needed > 0 ? m_spectra->take(worker, needed) : nullptr;
        Points points;
        bool nonFinite = false;
        QString error;
        if (!DecodedSpectra::decode(*decoder, bytes, s, place, points, nonFinite, error)) {
            fail(index, Outcome::Damaged, error);
            return;
        }
        m_spectra->set(index, points);
        m_nonFinite[index] = nonFinite ? 1 : 0;
    } catch (const std::bad_alloc&) {
        fail(index, Outcome::OutOfMemory, QString());
    }
}

DecodingSink::Outcome DecodingSink::outcome() const
{
    // Spectra left undecoded might hold a fault before the first one found.
    if (m_overBudget)
        return Outcome::OverBudget;
    return m_failure;
}

std::unique_ptr<DecodedSpectra> DecodingSink::takeSpectra() { return std::move(m_spectra); }

}
