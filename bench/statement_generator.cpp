/*
 * Turns a seed and a shape into rows, then prints them as semicolon-separated text.
 * generateStatementRows builds the rows in memory with ISO dates and signed amounts, and
 * writeStatement calls it and adds only the formatting. The random draws form one sequence, so
 * adding, removing or reordering a draw changes the rows after it for the same seed.
 */
#include "statement_generator.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "dates/dates.h"
#include "ledger_generator.h"

namespace fernbook::bench {
namespace {

// 1234567.8 as "1.234.567,80".
std::string decimalComma(double amount) {
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.2f", std::fabs(amount));
  const std::string text = plain;
  const size_t point = text.find('.');
  std::string out = amount < 0 ? "-" : "";
  for (size_t i = 0; i < point; ++i) {
    // A dot goes before a digit when the integer digits left are a multiple of three: in 1234567
    // at i = 1 and i = 4.
    if (i > 0 && (point - i) % 3 == 0) {
      out += '.';
    }
    out += text[i];
  }
  return out + "," + text.substr(point + 1);
}

// The date `days` after 1 January of the year.
std::string dayOfYears(int year, int64_t days) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{std::chrono::year{year} / January / 1} +
                           std::chrono::days{days}};
  return dates::formatDate(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                           static_cast<int>(unsigned{ymd.day()}));
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return text;
}

}  // namespace

GeneratedRows generateStatementRows(const StatementShape& shape) {
  GeneratedRows out;
  out.rows.reserve(static_cast<size_t>(std::max<int64_t>(shape.rows, 0)));
  std::mt19937_64 rng(shape.seed);
  // The top 53 bits times 2^-53 give a double from 0 up to, but not including, 1.
  const auto unit = [&] { return static_cast<double>(rng() >> 11) * 0x1.0p-53; };
  const auto below = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  int totalWeight = 0;
  for (const auto& plan : spendingPlans()) {
    totalWeight += plan.weight;
  }
  StatementLine row;
  double balance = kOpeningBalance;
  int64_t dayIndex = 0;
  // Spreads the rows over about three years: 100000 rows give 91 a day, and fewer than 2190 give
  // one.
  const int64_t rowsPerDay = std::max<int64_t>(1, shape.rows / (3 * 365));
  for (int64_t i = 0; i < shape.rows; ++i) {
    // A repeat leaves row as the previous pass filled it, and only the balance moves on. The first
    // row has nothing to repeat.
    const bool repeat = i > 0 && unit() < shape.repeatShare;
    if (repeat) {
      ++out.facts.repeatedRows;
    } else {
      // Row 0 is never a repeat, so dayIndex is at least 1 when a date is made. A repeat at a
      // boundary keeps the old day running until a later boundary.
      if (i % rowsPerDay == 0) {
        ++dayIndex;
      }
      int roll = static_cast<int>(below(static_cast<size_t>(totalWeight)));
      const Spending* plan = &spendingPlans().back();
      // Weighted pick: with weights 5, 3 and 2, a roll of 6 drops to 1, then to -2, and takes the
      // second plan.
      for (const auto& candidate : spendingPlans()) {
        roll -= candidate.weight;
        if (roll < 0) {
          plan = &candidate;
          break;
        }
      }
      row.date = dayOfYears(shape.firstYear, dayIndex - 1);
      row.party = plan->parties[below(plan->parties.size())];
      if (unit() < 0.3) {
        row.party = upper(row.party);  // banks often write the party in capitals
      }
      row.description = plan->descriptions[below(plan->descriptions.size())];
      if (unit() < 0.4) {
        row.description += " *" + std::to_string(1000 + below(9000));  // card reference
      }
      row.amount = std::round((plan->low + (plan->high - plan->low) * unit()) * 100) / 100;
    }
    balance += row.amount;
    row.balance = balance;
    out.rows.push_back(row);
  }
  out.facts.rows = shape.rows;
  return out;
}

Result<GeneratedStatement> writeStatement(const std::string& path, const StatementShape& shape) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return Error("create " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  const GeneratedRows generated = generateStatementRows(shape);
  out << "Datum;Opis;Primatelj/Platitelj;Isplata;Uplata;Stanje\n";
  for (const StatementLine& row : generated.rows) {
    const std::string dotted =
        row.date.substr(8, 2) + "." + row.date.substr(5, 2) + "." + row.date.substr(0, 4) + ".";
    const std::string money = decimalComma(std::fabs(row.amount));
    out << dotted << ';' << row.description << ';' << row.party << ';'
        << (row.amount < 0 ? money : "") << ';' << (row.amount < 0 ? "" : money) << ';'
        << decimalComma(row.balance) << '\n';
  }
  // Closing flushes the buffer, so a full disk may show only now; a check before it would miss
  // that.
  out.close();
  if (!out) {
    return Error("write " + path + ": " + std::strerror(errno), apperror::Kind::Filesystem);
  }
  return generated.facts;
}

}  // namespace fernbook::bench
