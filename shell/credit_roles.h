#pragma once

#include <array>

// The roles the about box's credits name, in order.
constexpr int CreditRoleCount = 143;
extern const std::array<const char*, CreditRoleCount> CreditRoles;
