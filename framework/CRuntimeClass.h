#pragma once

#include <functional>
#include <type_traits>

class CView;

// What the class library's run-time class gives the program: a class that can be named, asked
// whether an object is of it (or derived from it), and created without knowing its type. The
// splitter layouts create pages and previews from it; the document finds its previews with it.
// One object per class, made on first use: RUNTIME_CLASS(CQuanIdentView).
class CRuntimeClass
{
public:
    const char* m_lpszClassName;

    // A new object of the class; nullptr for a class that cannot be created on its own.
    CView* CreateObject() const { return m_create ? m_create() : nullptr; }
    bool IsKindOfObject(const CView* object) const { return object && m_isKindOf(object); }

    template <class T>
    static const CRuntimeClass* Of(const char* name)
    {
        static const CRuntimeClass rc(name, MakeFactory<T>(),
                                      [](const CView* v) { return dynamic_cast<const T*>(v) != nullptr; });
        return &rc;
    }

private:
    CRuntimeClass(const char* name, std::function<CView*()> create, std::function<bool(const CView*)> isKindOf)
        : m_lpszClassName(name), m_create(std::move(create)), m_isKindOf(std::move(isKindOf))
    {
    }

    template <class T>
    static std::function<CView*()> MakeFactory()
    {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            return [] { return static_cast<CView*>(new T); };
        else
            return {};
    }

    std::function<CView*()> m_create;
    std::function<bool(const CView*)> m_isKindOf;
};

#define RUNTIME_CLASS(T) (CRuntimeClass::Of<T>(#T))

// The class library's IsKindOf, for views.
inline bool IsKindOf(const CView* object, const CRuntimeClass* rc) { return rc && rc->IsKindOfObject(object); }
