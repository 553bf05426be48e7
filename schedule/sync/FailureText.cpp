/*
 * Turns the kind of a server error into the sentence shown for it, filling in the status number
 * only for the general text.
 */
#include "FailureText.h"

#include "SyncTexts.h"

QString failureText(const ServerError &error)
{
    switch (error.kind) {
    case ServerError::Kind::None:
        return {};
    case ServerError::Kind::Unreachable:
        return SyncTexts::unreachable;
    case ServerError::Kind::Unauthorized:
        return SyncTexts::unauthorized;
    case ServerError::Kind::InsecureUrl:
        return SyncTexts::insecureUrl;
    case ServerError::Kind::Certificate:
        return SyncTexts::certificate;
    case ServerError::Kind::TooLarge:
        return SyncTexts::tooLarge;
    case ServerError::Kind::Malformed:
        return SyncTexts::malformed;
    case ServerError::Kind::NotFound:
        return SyncTexts::notFound;
    // These leave the switch for the general text, where a status of 500 reads as HTTP 500.
    case ServerError::Kind::Conflict:
    case ServerError::Kind::Other:
        break;
    }
    return SyncTexts::otherFailure.arg(error.status);
}
