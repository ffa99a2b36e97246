/*
 * Makes the module on top of the finished dialog surroundings, and asks for both views before
 * judging either, so one missing never skips the other.
 */
#include "core_module/module/tests/ModuleFixture.h"

namespace core {

ModuleFixture::ModuleFixture(bool withSampleScales)
    : DialogFixture(withSampleScales), m_module(std::make_unique<CModule>())
{ }

ModuleFixture::~ModuleFixture() = default;

bool ModuleFixture::makeViews()
{
    const bool navigation = m_module->GetNavigationWnd(nullptr) != nullptr;
    const bool work = m_module->GetWorkWnd(nullptr) != nullptr;
    return navigation && work;
}

} // namespace core
