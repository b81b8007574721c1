#pragma once

#include <QRecursiveMutex>

// The lock the suite's libraries share for work that touches process-wide state (the C run-time
// locale, for one). Recursive, so a holder may call code that takes it again.
class CKCriticalSection
{
public:
    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }
    bool TryEnter() { return m_mutex.tryLock(); }

private:
    QRecursiveMutex m_mutex;
};

// Holds a CKCriticalSection for one scope, so that every path out releases it.
class CKCriticalSectionLock
{
public:
    explicit CKCriticalSectionLock(CKCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~CKCriticalSectionLock() { m_section.Leave(); }
    CKCriticalSectionLock(const CKCriticalSectionLock&) = delete;
    CKCriticalSectionLock& operator=(const CKCriticalSectionLock&) = delete;

private:
    CKCriticalSection& m_section;
};

extern CKCriticalSection gCritSection;
