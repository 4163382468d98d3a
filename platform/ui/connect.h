#pragma once
// Connects a signal to an event handler through the application object's exception wrapper:
//
//     Connect(B_Grava, &QAbstractButton::clicked, this, &TF_Detalhe::B_GravaClick);
//     Connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
//
// The handler may take fewer arguments than the signal carries (the leading ones are passed).
// An exception it raises never reaches Qt: a silent Abort is dropped, any other exception goes to
// the exception handler of the receiver's application object.
#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QObject>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vex::platform {

namespace detail {

template <class Receiver, class Handler, class Tuple, std::size_t... I>
constexpr bool InvocableWith(std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return std::is_invocable_v<Handler, Receiver *, std::tuple_element_t<I, Tuple>...>;
    else
        return std::is_invocable_v<Handler, std::tuple_element_t<I, Tuple>...>;
}

template <class Receiver, class Handler, class Tuple, std::size_t... I>
void InvokeWith(Receiver *receiver, Handler &handler, Tuple &args, std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        std::invoke(handler, receiver, std::get<I>(args)...);
    else
        std::invoke(handler, std::get<I>(args)...);
}

// Calls the handler with as many leading arguments of the signal as it takes.
template <std::size_t N, class Receiver, class Handler, class Tuple>
void InvokeLeading(Receiver *receiver, Handler &handler, Tuple &args)
{
    if constexpr (InvocableWith<Receiver, Handler, Tuple>(std::make_index_sequence<N>()))
        InvokeWith(receiver, handler, args, std::make_index_sequence<N>());
    else if constexpr (N > 0)
        InvokeLeading<N - 1>(receiver, handler, args);
    else
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
}

} // namespace detail

template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection Connect(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    // The receiver as a QObject, taken while it is whole: a signal may still arrive while its
    // form is being freed (a focus change as its controls go), and then the handler is skipped.
    const QObject *receiverObject = receiver;
    return QObject::connect(sender, signal, receiver,
                            [sender, receiver, receiverObject, handler](auto &&...args) mutable {
                                if (Form::IsBeingFreed(receiverObject))
                                    return;
                                auto arguments = std::forward_as_tuple(args...);
                                Application::Of(receiverObject).Guard(sender, [&] {
                                    detail::InvokeLeading<sizeof...(args)>(receiver, handler,
                                                                           arguments);
                                });
                            });
}

} // namespace vex::platform
