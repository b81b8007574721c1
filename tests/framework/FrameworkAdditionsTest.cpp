/*
 * Exercises three separate parts of the framework: loading a menu through a registered factory,
 * creating and recognising views through their runtime class objects, and pumping messages. Each
 * test builds its own data and leans on no other.
 */
#include "framework/CMenuResource.h"
#include "framework/CRuntimeClass.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {
struct ViewA : CView {};
struct ViewB : ViewA {};
}

TEST(MenuResourceTest, LoadsARegisteredMenuAndLeavesTheMenuAloneOtherwise)
{
    AfxRegisterMenu(92001, [] { return MenuDef{"", 0, {{"&View", 0, {{"&Quan", 6312, {}}}}}}; });
    MenuDef menu{"kept", 0, {}};
    // The miss is tried first, while menu still holds "kept"; after a successful load its text
    // could no longer show that a miss leaves it untouched.
    EXPECT_FALSE(AfxLoadMenu(92002, menu));
    EXPECT_EQ(menu.text, "kept");
    ASSERT_TRUE(AfxLoadMenu(92001, menu));
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].items[0].id, 6312u);
}

TEST(RuntimeClassTest, NamesCreatesAndRecognisesItsClassAndItsDerivedClasses)
{
    const CRuntimeClass* a = RUNTIME_CLASS(ViewA);
    EXPECT_STREQ(a->m_lpszClassName, "ViewA");
    EXPECT_EQ(a, RUNTIME_CLASS(ViewA)) << "one object per class";
    std::unique_ptr<CView> b(RUNTIME_CLASS(ViewB)->CreateObject());
    EXPECT_TRUE(IsKindOf(b.get(), a)) << "a derived object is of its base class";
    EXPECT_TRUE(IsKindOf(b.get(), RUNTIME_CLASS(CView)));
    std::unique_ptr<CView> plain(a->CreateObject());
    EXPECT_FALSE(IsKindOf(plain.get(), RUNTIME_CLASS(ViewB)));
    EXPECT_FALSE(IsKindOf(nullptr, a));
}

TEST(PumpMessagesTest, RunsDeferredDeletesOutsideAnEventLoop)
{
    // deleteLater only queues the deletion. QPointer turns null by itself once the pump has run
    // it, where a plain pointer would dangle.
    QPointer<QObject> o = new QObject;
    o->deleteLater();
    AfxPumpMessages();
    EXPECT_TRUE(o.isNull());
}
