// The texts that give the records' text fields meaning.
#pragma once

#include <string_view>

namespace fernbook::model {

namespace account_type {
inline constexpr std::string_view kChecking = "checking";
inline constexpr std::string_view kSavings = "savings";
inline constexpr std::string_view kCreditCard = "credit_card";
inline constexpr std::string_view kLoan = "loan";
inline constexpr std::string_view kCash = "cash";
inline constexpr std::string_view kInvestment = "investment";
inline constexpr std::string_view kCrypto = "crypto";
}  // namespace account_type

// Whether an account type is in the liability set: its balance counts towards liabilities.
inline bool isLiability(std::string_view type) {
  return type == account_type::kCreditCard || type == account_type::kLoan;
}

namespace tx_kind {
inline constexpr std::string_view kRegular = "regular";
inline constexpr std::string_view kAdjustment = "adjustment";
inline constexpr std::string_view kSplitParent = "split_parent";
}  // namespace tx_kind

namespace expense_kind {
inline constexpr std::string_view kOneTime = "one_time";
inline constexpr std::string_view kRecurring = "recurring";
}  // namespace expense_kind

namespace cadence {
inline constexpr std::string_view kDaily = "daily";
inline constexpr std::string_view kWeekly = "weekly";
inline constexpr std::string_view kMonthly = "monthly";
inline constexpr std::string_view kYearly = "yearly";
}  // namespace cadence

namespace sign_convention {
inline constexpr std::string_view kNegativeIsExpense = "negative_is_expense";
inline constexpr std::string_view kPositiveIsExpense = "positive_is_expense";
}  // namespace sign_convention

namespace number_format {
inline constexpr std::string_view kCommaDot = "COMMA_DOT";
inline constexpr std::string_view kDotComma = "DOT_COMMA";
inline constexpr std::string_view kSpaceDot = "SPACE_DOT";
inline constexpr std::string_view kSpaceComma = "SPACE_COMMA";
}  // namespace number_format

}  // namespace fernbook::model
