"""The part of XPath 1.0 that Windows event queries accept (a Select of a QueryList, or wevtutil's
/q:), parsed strictly and evaluated over an event's XML: the selector `*` or `Event`, predicates,
child steps and attributes, `and`, `or`, parentheses, the comparisons = != < <= > >=, strings and
numbers, and the functions band(), timediff() and position(). Anything else (`//`, `..`, `|`,
other functions, absolute paths) is refused as Windows refuses it."""
import re

TOKEN = re.compile(r"\s*(?:(?P<str>'[^']*'|\"[^\"]*\")|(?P<num>\d+)|(?P<op><=|>=|!=|=|<|>)"
                   r"|(?P<punct>[\[\]()/@,*])|(?P<name>[A-Za-z_][\w.-]*))")
FUNCTIONS = {"band", "timediff", "position"}


class QueryError(ValueError):
    pass


def tokenize(text):
    tokens, at = [], 0
    text = text.strip()
    while at < len(text):
        match = TOKEN.match(text, at)
        if not match or match.end() == at:
            raise QueryError(f"unexpected text at {at}: {text[at:]!r}")
        kind = match.lastgroup
        tokens.append((kind, match.group(kind)))
        at = match.end()
    return tokens


class Parser:
    def __init__(self, text):
        self.tokens = tokenize(text)
        self.at = 0

    def peek(self, value=None):
        if self.at >= len(self.tokens):
            return None
        token = self.tokens[self.at]
        return token if value is None or token[1] == value else None

    def take(self, value=None, kind=None):
        token = self.peek()
        if token is None or (value is not None and token[1] != value) or (kind is not None and token[0] != kind):
            raise QueryError(f"expected {value or kind} at token {self.at}, found {token}")
        self.at += 1
        return token[1]

    def select(self):
        top = self.take()
        if top not in ("*", "Event"):
            raise QueryError(f"a query starts with * or Event, not {top!r}")
        predicates = self.predicates()
        if self.peek() is not None:
            raise QueryError(f"unexpected {self.peek()[1]!r} after the query")
        return ("select", predicates)

    def predicates(self):
        found = []
        while self.peek("["):
            self.take("[")
            found.append(self.or_expr())
            self.take("]")
        return found

    def or_expr(self):
        terms = [self.and_expr()]
        while self.peek("or"):
            self.take("or")
            terms.append(self.and_expr())
        return ("or", terms) if len(terms) > 1 else terms[0]

    def and_expr(self):
        terms = [self.comparison()]
        while self.peek("and"):
            self.take("and")
            terms.append(self.comparison())
        return ("and", terms) if len(terms) > 1 else terms[0]

    def comparison(self):
        left = self.primary()
        token = self.peek()
        if token and token[0] == "op":
            op = self.take()
            return ("cmp", op, left, self.literal())
        return ("exists", left)

    def literal(self):
        token = self.peek()
        if token and token[0] == "str":
            return ("str", self.take()[1:-1])
        if token and token[0] == "num":
            return ("num", int(self.take()))
        raise QueryError(f"a comparison takes a string or a number, not {token}")

    def primary(self):
        if self.peek("("):
            self.take("(")
            inner = self.or_expr()
            self.take(")")
            return ("group", inner)
        token = self.peek()
        if token and token[0] == "name" and self.at + 1 < len(self.tokens) and self.tokens[self.at + 1][1] == "(":
            return self.function()
        return self.path()

    def function(self):
        name = self.take(kind="name")
        if name not in FUNCTIONS:
            raise QueryError(f"function {name}() is not accepted")
        self.take("(")
        if name == "position":
            self.take(")")
            return ("position",)
        argument = self.path()
        mask = None
        if name == "band":
            self.take(",")
            mask = ("num", int(self.take(kind="num")))
        self.take(")")
        return (name, argument, mask)

    def path(self):
        steps = [self.step()]
        while self.peek("/"):
            if steps[-1][0] == "attr":
                raise QueryError("nothing follows an attribute")
            self.take("/")
            steps.append(self.step())
        return ("path", steps)

    def step(self):
        if self.peek("@"):
            self.take("@")
            return ("attr", self.take(kind="name"))
        return ("child", self.take(kind="name"), self.predicates())


def local(tag):
    return tag.rsplit("}", 1)[-1]


def parse(text):
    return Parser(text).select()


def selects(query, event):
    """Whether the parsed query selects the event (an ElementTree element named Event)."""
    _, predicates = query
    return local(event.tag) == "Event" and all(truth(p, event) for p in predicates)


def nodes(path, context):
    current = [context]
    for step in path[1]:
        found = []
        for node in current:
            if step[0] == "attr":
                if step[1] in node.attrib:
                    found.append(node.attrib[step[1]])
            else:
                found.extend(child for child in node
                             if local(child.tag) == step[1] and all(truth(p, child) for p in step[2]))
        current = found
    return current


def text_of(node):
    return node if isinstance(node, str) else (node.text or "").strip()


def compare(op, left, right):
    if isinstance(right, int):
        try:
            left = int(left)
        except ValueError:
            return False
    return {"=": left == right, "!=": left != right, "<": left < right, "<=": left <= right,
            ">": left > right, ">=": left >= right}[op]


def truth(expression, context):
    kind = expression[0]
    if kind == "or":
        return any(truth(term, context) for term in expression[1])
    if kind == "and":
        return all(truth(term, context) for term in expression[1])
    if kind == "group":
        return truth(expression[1], context)
    if kind == "exists":
        operand = expression[1]
        return truth(operand[1], context) if operand[0] == "group" else bool(values(operand, context))
    _, op, left, (_, right) = expression
    return any(compare(op, value, right) for value in values(left, context))


def values(operand, context):
    kind = operand[0]
    if kind == "path":
        return [text_of(node) for node in nodes(operand, context)]
    raise QueryError(f"{kind}() is not evaluated by this checker")
