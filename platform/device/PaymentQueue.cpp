/*
 * Gives the game its payment calls by passing them on to the shared StoreStandIn. The queue object
 * holds no state of its own and is just the handle that observers are passed. finishTransaction()
 * sends on the identifier alone, so an older copy of a transaction, with an outdated state, still
 * finishes the right one.
 */
#include "platform/device/PaymentQueue.h"

#include "platform/device/StoreStandIn.h"

namespace device {

PaymentQueue& PaymentQueue::defaultQueue()
{
    static PaymentQueue queue;
    return queue;
}

bool PaymentQueue::canMakePayments() { return StoreStandIn::shared().canMakePayments(); }

void PaymentQueue::addPayment(const Payment& payment) { StoreStandIn::shared().addPayment(payment); }

bool PaymentQueue::finishTransaction(const PaymentTransaction& transaction)
{
    return StoreStandIn::shared().finishTransaction(transaction.transactionIdentifier);
}

void PaymentQueue::restoreCompletedTransactions() { StoreStandIn::shared().restoreCompletedTransactions(); }

void PaymentQueue::addTransactionObserver(std::weak_ptr<PaymentTransactionObserver> observer)
{
    StoreStandIn::shared().setObserver(std::move(observer));
}

std::vector<PaymentTransaction> PaymentQueue::transactions() const { return StoreStandIn::shared().transactions(); }

std::optional<std::string> appReceipt() { return StoreStandIn::shared().appReceipt(); }

} // namespace device
