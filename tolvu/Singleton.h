#ifndef VARNEL_TOLVU_SINGLETON_H
#define VARNEL_TOLVU_SINGLETON_H

#include <memory>

namespace tolvu {

/// The one way the program holds an object it has a single one of. A class derives from
/// Singleton<Itself> and makes the base a friend when its constructor is private; it then has
/// instance(), which creates the object on first use, and resetForTesting(), which destroys it so
/// that the next instance() starts afresh (tests call it between cases). A class that picks the kind
/// of object it holds reaches the holder through held().
template<typename T> class Singleton {
public:
    static T& instance()
    {
        std::unique_ptr<T>& object = held();
        if (!object)
            object.reset(new T());
        return *object;
    }

    static void resetForTesting() { held().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

    static std::unique_ptr<T>& held()
    {
        static std::unique_ptr<T> object;
        return object;
    }
};

} // namespace tolvu

#endif
