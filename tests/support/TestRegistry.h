#pragma once
// Each test class registers itself; the shared main runs every registered class.
#include <QObject>
#include <functional>
#include <vector>

namespace testsupport {

struct TestEntry {
    const char *name;
    std::function<QObject *()> make;
};

std::vector<TestEntry> &registry();

struct Registrar {
    Registrar(const char *name, std::function<QObject *()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};

} // namespace testsupport

#define VELLUMO_TEST(Class) \
    static testsupport::Registrar s_registrar_##Class(#Class, [] { return new Class; });
