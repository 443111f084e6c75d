/*
 * Checks how a shared library is opened by file name and one of its functions looked up by name,
 * using the system's C library. Failures are judged by what resolve returns and by the message
 * problem builds, which has to begin with the component, the file and a reason and end with the
 * package to install.
 */
#include "platform/shell/LoadedLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace Qt::StringLiterals;

namespace {

using Strlen = size_t (*)(const char*);

TEST(LoadedLibrary, AFunctionOfAnInstalledLibraryIsFoundAndServes) {
    shell::LoadedLibrary library("libc.so.6");
    Strlen length = nullptr;
    ASSERT_TRUE(library.resolve("strlen", length));
    // strlen counts bytes: three characters of three UTF-8 bytes each make 9.
    EXPECT_EQ(length("四个字"), 9u);
}

TEST(LoadedLibrary, WhatCannotServeIsToldInChineseWithThePackageToInstall) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* function;
        QString failure;
        QString told;
    };
    const Case cases[] = {
        {"not installed",
         "libkestrune-no-such.so.1",
         "strlen",
         {},
         u"无法载入测试组件 libkestrune-no-such.so.1（libkestrune-no-such.so.1: cannot open shared object file"_s},
        {"too old",
         "libc.so.6",
         "kestrune_no_such_function",
         {},
         u"无法载入测试组件 libc.so.6（版本太旧："_s},
        {"failing as it starts", "libc.so.6", "strlen", u"初始化失败"_s,
         u"无法载入测试组件 libc.so.6（初始化失败"_s},
    };
    for (const Case& c : cases) {
        shell::LoadedLibrary library(c.file);
        Strlen function = nullptr;
        // Only the third row resolves, as its fault comes after the lookup and is handed to
        // problem as text.
        EXPECT_EQ(library.resolve(c.function, function), !c.failure.isEmpty()) << c.what;
        const QString problem = library.problem(u"测试组件"_s, u"libtest1"_s, c.failure);
        EXPECT_TRUE(problem.startsWith(c.told)) << c.what << ": " << problem.toStdString();
        EXPECT_TRUE(problem.endsWith(u"），请安装 libtest1 后再试"_s))
            << c.what << ": " << problem.toStdString();
    }
}

} // namespace
