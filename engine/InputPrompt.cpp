/*
 * Keeps the one installed prompt in a function-local static owner; install() swaps the new one in
 * and hands the replaced one back to the caller.
 */
#include "engine/InputPrompt.h"

namespace {

std::unique_ptr<InputPrompt>& installedPrompt()
{
    static std::unique_ptr<InputPrompt> prompt;
    return prompt;
}

} // namespace

InputPrompt* InputPrompt::current()
{
    return installedPrompt().get();
}

std::unique_ptr<InputPrompt> InputPrompt::install(std::unique_ptr<InputPrompt> prompt)
{
    std::swap(prompt, installedPrompt());
    return prompt;
}
