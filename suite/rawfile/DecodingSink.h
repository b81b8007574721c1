#pragma once

#include "suite/rawfile/MzmlReader.h"

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mzml {

class ArrayDecoder;
class DecodedSpectra;

// Decodes each spectrum's arrays as a reading by the index finds it, on the thread that read it,
// from the bytes that thread has just read: attaching a run then reads every byte once and keeps
// all cores at one piece of work. The whole run's memory is checked only once the reading is
// done, so the sink decodes only within a share of what the computer can give (`allowance`),
// counted spectrum by spectrum before each is decoded: a run that would not fit is refused
// without having taken more, and one that goes past the share is decoded after the check
// instead. From the first spectrum that cannot be decoded nothing after it is decoded, while the
// reading goes on to what the file as a whole says, so that faults are told in the same order
// as when the arrays are decoded after the reading.
class DecodingSink final : public SpectrumSink
{
public:
    explicit DecodingSink(std::int64_t allowance);
    ~DecodingSink() override;

    void begin(unsigned threads, std::size_t spectra) override;
    void spectrum(unsigned worker, std::size_t index, const SpectrumInfo& s, const Window& bytes) override;

    enum class Outcome { Decoded, Damaged, OutOfMemory, OverBudget };
    // OverBudget when the declared lengths went past the allowance and some spectra were left
    // undecoded; else what the first spectrum that failed (the lowest index) met, or Decoded.
    Outcome outcome() const;
    std::size_t failedAt() const { return m_failedAt; }
    const QString& failureText() const { return m_failureText; }

    // The decoded spectra and, by spectrum, whether points that were not finite were left out.
    std::unique_ptr<DecodedSpectra> takeSpectra();
    std::vector<unsigned char> takeNonFinite() { return std::move(m_nonFinite); }

private:
    void fail(std::size_t index, Outcome outcome, const QString& text);

    const std::int64_t m_allowance;
    std::atomic<std::int64_t> m_reserved{0};
    std::atomic<bool> m_overBudget{false};
    std::atomic<std::size_t> m_stopAt{SIZE_MAX};   // spectra from here on are not decoded
    std::mutex m_failureMutex;
    std::size_t m_failedAt = SIZE_MAX;
    Outcome m_failure = Outcome::Decoded;
    QString m_failureText;
    std::unique_ptr<DecodedSpectra> m_spectra;
    std::vector<std::unique_ptr<ArrayDecoder>> m_decoders;   // by thread, made by it
    std::vector<unsigned char> m_nonFinite;
};

}
