// Readable C++ type names for log lines and singleton object names.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The demangled name of a type, with its namespaces ("VX::Managers::MainManager").
std::string Demangle(const std::type_info& type);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T));
}

}  // namespace engine
