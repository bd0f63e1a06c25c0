#pragma once

#include <optional>
#include <string>

namespace device {

// A request to buy one product.
struct Payment {
    std::string productIdentifier;
    int quantity = 1;

    bool operator==(const Payment&) const = default;
};

// Why a payment, a products request or a restore failed.
struct PaymentError {
    static constexpr int kUnknown = 0;
    static constexpr int kPaymentCancelled = 2; // the user said no
    static constexpr int kPaymentNotAllowed = 4;
    static constexpr int kProductNotAvailable = 5;

    int code = kUnknown;
    std::string localizedDescription;

    bool operator==(const PaymentError&) const = default;
};

// Where a transaction stands; the numbers are the platform's.
enum class TransactionState : int { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

// One payment on the queue. It stays on the queue (across runs too) until
// finished; a restored one names the purchase it restores.
struct PaymentTransaction {
    std::string transactionIdentifier;
    std::string originalTransactionIdentifier;
    Payment payment;
    double transactionDate = 0; // seconds since 1970
    TransactionState transactionState = TransactionState::Purchasing;
    std::optional<PaymentError> error; // failed ones

    bool operator==(const PaymentTransaction&) const = default;
};

} // namespace device
