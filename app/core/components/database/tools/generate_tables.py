#!/usr/bin/env python3
"""Writes the row, companion and table classes of every local table.

Run from the repository root: python3 app/core/components/database/tools/generate_tables.py
The output goes to app/core/components/database/src/tables/ and is committed.
  --output DIR  writes into DIR instead
  --check       writes into a temporary folder and fails when it differs from the committed files
"""
import argparse
import filecmp
import os
import re
import sys
import tempfile

NOW = "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"

def col(sql, kind, null=False, default=None, cons=None, getter=None, autoinc=False, unique=False):
    return dict(sql=sql, kind=kind, null=null, default=default, cons=cons, getter=getter or camel(sql),
                autoinc=autoinc, unique=unique)

def camel(s):
    parts = s.split('_')
    return parts[0] + ''.join(p[:1].upper() + p[1:] for p in parts[1:])

def check(c):
    return f'CHECK ("{c}" IN (0, 1))'

I, R, T, B, D = 'integer', 'real', 'text', 'boolean', 'datetime'

TABLES = [
  dict(name='tenant', row='TenantData', comp='TenantCompanion', cls='TenantTable', folder='session', pk=['tenant_id'], rowid=True,
       insert=True, cols=[
    col('tenant_id', T), col('domain', T), col('company_name_ar', T), col('company_name_en', T), col('company_domain', T),
    col('company_telephone', T, True), col('secondary_color', T), col('primary_color', T), col('gradient_start_color', T),
    col('gradient_end_color', T), col('role', T, True), col('employe_id', T, True), col('permission_json', T, default="'[]'"),
    col('logo_ar_path', T, True), col('logo_square_path', T), col('logo_en_path', T, True),
    col('is_user_device', B, default='0', cons=check('is_user_device')), col('device_id', T, True), col('device_name', T, True),
    col('vat_number', T, True), col('commercial_registration', T, True), col('location_json', T, True), col('user_json', T, True),
    col('departments_json', T, default="'[]'"), col('solutions_json', T, default="'[]'"), col('function_type_json', T, True),
    col('updated_at', D, default=NOW)]),
  dict(name='location', row='LocationData', comp='LocationCompanion', cls='LocationTable', folder='session', pk=['id'], insert=True, cols=[
    col('id', I, default='1'), col('location_id', I), col('name_ar', T), col('name_en', T), col('store_code', T, True),
    col('telephone', T, True), col('city_id', I, True), col('latitude', R, True), col('longitude', R, True),
    col('district_id', I, True), col('street_id', I, True), col('is_active', B, cons=check('is_active')), col('type', T, True),
    col('code', T), col('location_user_id', I, True), col('email', T, True), col('address_text', T, True),
    col('updated_at', D, default=NOW)]),
  dict(name='user', row='UserData', comp='UserCompanion', cls='UserTable', folder='session', pk=['id'], insert=True, cols=[
    col('id', I, default='1'), col('user_id', I), col('name', T), col('email', T, True), col('phone_number', T, True),
    col('updated_at', D, default=NOW)]),
  dict(name='categories', row='Category', comp='CategoriesCompanion', cls='CategoriesTable', folder='pos', pk=['id'], cols=[
    col('id', I), col('name', T), col('description', T, True), col('image', T, True),
    col('is_active', B, default='1', cons=check('is_active')), col('parent_id', I, True), col('created_at', D, True),
    col('updated_at', D, True)]),
  dict(name='items', row='Item', comp='ItemsCompanion', cls='ItemsTable', folder='pos', pk=['id'], cols=[
    col('id', I), col('name', T), col('sku', T, True), col('barcode', T, True), col('brand', T, True), col('division', T, True),
    col('price', R, True), col('cost_price', R, True), col('image', T, True), col('tax_percent', R, True),
    col('standard_code', T, True), col('standard_code_type', T, True), col('gtin', T, True), col('type', T, default="'product'"),
    col('wasfaty_code', T, True), col('wasfaty_generic_code', T, True), col('generic_name', T, True), col('description', T, True),
    col('slug', T, True), col('discontinue_date', D, True), col('is_active', B, default='1', cons=check('is_active')),
    col('is_available_for_ecommerce', B, default='0', cons=check('is_available_for_ecommerce')), col('manufacturer_id', I, True),
    col('quantity', I, default='0'), col('minimum_quantity', I, default='0'), col('created_at', D, True),
    col('updated_at', D, True), col('deleted_at', D, True)]),
  dict(name='category_items', row='CategoryItem', comp='CategoryItemsCompanion', cls='CategoryItemsTable', folder='pos',
       pk=['category_id', 'item_id'], rowid=True, cols=[
    col('category_id', I, cons='REFERENCES categories (id)'), col('item_id', I, cons='REFERENCES items (id)')]),
  dict(name='customers', row='Customer', comp='CustomersCompanion', cls='CustomersTable', folder='pos', pk=['id'], insert=True, cols=[
    col('id', I), col('uuid', T, unique=True), col('type', T, True), col('global_id', T), col('main_location_id', I, True),
    col('first_name', T, True), col('last_name', T, True), col('full_name', T), col('email', T, True), col('language', T, True),
    col('phone_number', T), col('gender', T, True), col('date_of_birth', D, True), col('national_id', I, True),
    col('is_active', B, default='1', cons=check('is_active')), col('points', I, default='0'), col('created_at', D, True),
    col('updated_at', D, True), col('deleted_at', D, True)]),
  dict(name='pos_sessions', row='PosSession', comp='PosSessionsCompanion', cls='PosSessionsTable', folder='pos', pk=['id'],
       secrets=['personal_access_token', 'nearpay_jwt'], cols=[
    col('id', I, autoinc=True), col('opened_at', D), col('closed_at', D, True), col('status', T),
    col('opening_cash_amount', I, True), col('expected_cash_amount', I, True), col('actual_cash_amount', I, True),
    col('cash_difference', I, True), col('reason_of_cash_difference', T, True), col('card_payments_total', I, True),
    col('cash_payments_total', I, True), col('total_sales_count', I, True), col('gross_sales_amount', I, True),
    col('vat_total', I, True), col('report_file_name', T, True), col('cashier_id', I, True), col('location_device_id', I, True),
    col('personal_access_token', T, True), col('nearpay_jwt', T, True), col('cashier_info', T, True), col('vat_number', T, True),
    col('cr_number', T, True), col('pos_configuration', T, True), col('created_at', D, True), col('updated_at', D, True),
    col('deleted_at', D, True)]),
  dict(name='orders', row='Order', comp='OrdersCompanion', cls='OrdersTable', folder='pos', pk=['id'], insert=True, cols=[
    col('id', I, autoinc=True), col('uuid', T, unique=True), col('status', T), col('reference_number', T, True),
    col('online_reference_number', T, True), col('magento_reference_number', T, True), col('payment_method', T, True),
    col('shipping_cost', R, True), col('payment_id', T, True), col('source', T, True), col('placed_by', T, True),
    col('type', T, True), col('deductible_amount', R, True), col('subtotal', R, True), col('taxable_amount', R, True),
    col('total_price', R, True), col('total_due', R, True), col('subtotal_incl_tax', R, True), col('tax_amount', R, True),
    col('discount_amount', R, True), col('note', T, True), col('member_reference_number', T, True),
    col('invoice_file_name', T, True), col('qrcode_file_name', T, True), col('pos_order_qr_code', T, True, getter='qrCodeData'),
    col('request_type_id', I, True), col('pending_duration', I, True), col('processing_duration', I, True),
    col('picking_duration', I, True), col('delivering_duration', I, True), col('completing_duration', I, True),
    col('placable_type', T, True), col('placable_id', I, True), col('loyalty_transaction_id', I, True),
    col('request_object', T, True), col('send_to_pos', B, default='0', cons=check('send_to_pos')),
    col('shipment_method_id', I, True), col('customer_id', I, True), col('extras', T, True),
    col('pos_session_id', I, True, cons='REFERENCES pos_sessions (id)'), col('created_at', D, True), col('updated_at', D, True),
    col('deleted_at', D, True)]),
  dict(name='order_tenders', row='OrderTender', comp='OrderTendersCompanion', cls='OrderTendersTable', folder='pos', pk=['id'], cols=[
    col('id', I, autoinc=True), col('order_id', I, cons='REFERENCES orders (id)'), col('method', T), col('amount', R),
    col('status', T), col('transaction_uuid', T, True), col('approval_code', T, True), col('card_scheme', T, True),
    col('receipt_data', T, True), col('meta', T, True), col('created_at', D, True)]),
  dict(name='order_items', row='OrderItem', comp='OrderItemsCompanion', cls='OrderItemsTable', folder='pos', pk=['id'], cols=[
    col('id', I, autoinc=True), col('order_id', I, True, cons='REFERENCES orders (id)'), col('item_id', I, True),
    col('name', T, True), col('price', R, True), col('price_incl_tax', R, True), col('quantity', I), col('tax_percent', R, True),
    col('tax_amount', R, True), col('subtotal', R, True), col('discount_amount', R, True), col('taxable_amount', R, True),
    col('row_total', R, True), col('row_total_incl_tax', R, True), col('standard_code', T, True), col('parent_id', T, True),
    col('item_snapshot', T, True), col('status', R, True), col('created_at', D, True), col('updated_at', D, True)]),
  dict(name='outbox_ops', row='OutboxOp', comp='OutboxOpsCompanion', cls='OutboxOpsTable', folder='sync', pk=['id'], insert=True, cols=[
    col('id', I, autoinc=True), col('type', T), col('entity_id', T), col('operation', T), col('payload_json', T),
    col('idempotency_key', T, unique=True), col('status', T, default="'pending'"), col('attempts', I, default='0'),
    col('next_retry_at', D, default=NOW), col('created_at', D, default=NOW), col('last_error', T, True),
    col('depends_on_type', T, True), col('depends_on_local_id', T, True), col('priority', I, default='10')]),
  dict(name='sync_state', row='SyncStateData', comp='SyncStateCompanion', cls='SyncStateTable', folder='sync', pk=['id'],
       single_row=True, cols=[
    col('id', I, default='1'), col('last_cursor', T, True), col('last_pull_at', D, True), col('last_push_at', D, True)]),
  dict(name='bootstrap_state', row='BootstrapStateData', comp='BootstrapStateCompanion', cls='BootstrapStateTable', folder='sync',
       pk=['id'], single_row=True, cols=[
    col('id', I, default='1'), col('phase', T, default="'not_started'"), col('started_at', D, True), col('completed_at', D, True)]),
  dict(name='dataset_sync_progress', row='DatasetSyncProgressData', comp='DatasetSyncProgressCompanion',
       cls='DatasetSyncProgressTable', folder='sync', pk=['dataset_name'], rowid=True, cols=[
    col('dataset_name', T), col('last_cursor', T, True), col('total_records', I, True), col('downloaded_records', I, default='0'),
    col('is_complete', B, default='0', cons=check('is_complete')), col('updated_at', D, True)]),
  dict(name='id_map', row='IdMapData', comp='IdMapCompanion', cls='IdMapTable', folder='sync', pk=['id'], insert=True,
       unique_keys=[['entity_type', 'local_id']], cols=[
    col('id', I, autoinc=True), col('entity_type', T), col('local_id', T), col('backend_id', T, True),
    col('created_at', D, default=NOW)]),
]

CPP = {I: 'qint64', R: 'double', T: 'QString', B: 'bool', D: 'QDateTime'}
KIND = {I: 'ColumnKind::Integer', R: 'ColumnKind::Real', T: 'ColumnKind::Text', B: 'ColumnKind::Boolean', D: 'ColumnKind::DateTime'}
READ = {I: 'readInteger', R: 'readReal', T: 'readText', B: 'readBoolean', D: 'readDateTime'}

def snake(s):
    return re.sub(r'(?<!^)(?=[A-Z])', '_', s).lower()

def field_type(c):
    t = CPP[c['kind']]
    return f'std::optional<{t}>' if c['null'] else t

def is_int_pk(t, c):
    return t['pk'] == [c['sql']] and c['kind'] == I

def required(t, c):
    return (not c['null']) and c['default'] is None and not c['autoinc'] and not is_int_pk(t, c)

def cstr(s):
    return 'QStringLiteral("' + s.replace('\\', '\\\\').replace('"', '\\"') + '")'

def gen(t):
    stem = t['cls'][:-5]
    fname = snake(stem) + '_table'
    guard_cols = t['cols']
    secrets = t.get('secrets', [])
    h = []
    h.append('// Generated by tools/generate_tables.py; edit the generator, not this file.')
    h.append('#pragma once\n')
    h.append('#include "core/components/database/src/table_info.h"\n')
    h.append('namespace tavrin::db {\n')
    # row
    h.append(f'// One stored row of "{t["name"]}".')
    h.append(f'struct {t["row"]} {{')
    for c in guard_cols:
        h.append(f'    {field_type(c)} {c["getter"]}{{}};')
    h.append('')
    h.append('    // Field by field in column order; date-times compare by instant and zone.')
    h.append(f'    bool operator==(const {t["row"]}& other) const;')
    h.append('    [[nodiscard]] OrderedJsonObject toJson() const;')
    h.append('    [[nodiscard]] QString toString() const;')
    h.append('    [[nodiscard]] size_t hashCode() const;')
    if secrets:
        h.append('    // The required columns and the optional ones that hold a value; never the tokens.')
    else:
        h.append('    // The required columns and the optional ones that hold a value.')
    h.append('    [[nodiscard]] ColumnValues toColumns() const;')
    h.append('};\n')
    # companion
    h.append(f'// A partial row of "{t["name"]}": each slot absent, a value, or (nullable columns) NULL.')
    h.append(f'struct {t["comp"]} {{')
    for c in guard_cols:
        h.append(f'    Value<{CPP[c["kind"]]}> {c["getter"]};')
    if t.get('rowid'):
        h.append('    Value<qint64> rowid; // never written')
    h.append('')
    if t.get('insert'):
        req = [c for c in guard_cols if required(t, c)]
        args = ', '.join(f'{CPP[c["kind"]]} {c["getter"]}' for c in req)
        h.append(f'    // The insert form: the required columns as values; set any other slot afterwards.')
        h.append(f'    static {t["comp"]} insert({args});')
    h.append(f'    // Each present slot of `changes` replaces this one\'s; the others are kept.')
    h.append(f'    [[nodiscard]] {t["comp"]} copyWith(const {t["comp"]}& changes) const;')
    h.append('    [[nodiscard]] QString toString() const;')
    if t.get('single_row'):
        h.append('    // The present slots, always led by id = 1: the table holds one row.')
    elif secrets:
        h.append('    // The present slots; never the tokens, which live in the secure store.')
    h.append('    [[nodiscard]] ColumnValues toColumns() const;')
    h.append(f'    bool operator==(const {t["comp"]}&) const = default;')
    h.append('};\n')
    # table
    h.append(f'class {t["cls"]} {{')
    h.append('public:')
    h.append('    static const TableInfo& info();')
    h.append('    // Reads one result row; `prefix` names the table in a joined result ("items" reads "items.id").')
    h.append(f'    static {t["row"]} map(const ResultRow& row, const QString* prefix = nullptr);')
    h.append('    // As map, but none when every column of the table is NULL (the outer side of a left join).')
    h.append(f'    static std::optional<{t["row"]}> mapJoined(const ResultRow& row, const QString& prefix);')
    h.append('};\n')
    h.append('} // namespace tavrin::db')

    s = []
    s.append('// Generated by tools/generate_tables.py; edit the generator, not this file.')
    s.append(f'#include "core/components/database/src/tables/{t["folder"]}/{fname}.h"\n')
    s.append('namespace tavrin::db {\n')
    # info
    s.append(f'const TableInfo& {t["cls"]}::info()')
    s.append('{')
    s.append('    static const TableInfo table{')
    s.append(f'        {cstr(t["name"])},')
    s.append('        {')
    for c in guard_cols:
        d = 'std::nullopt' if c['default'] is None else cstr(c['default'])
        cons = cstr(c['cons']) if c['cons'] else 'QString()'
        s.append(f'            ColumnDef{{{cstr(c["sql"])}, {cstr(c["getter"])}, {KIND[c["kind"]]}, {str(c["null"]).lower()}, {d}, {cons}, '
                 f'{str(c["autoinc"]).lower()}, {str(c["unique"]).lower()}, {str(required(t, c)).lower()}}},')
    s.append('        },')
    s.append('        {' + ', '.join(cstr(p) for p in t['pk']) + '},')
    uk = t.get('unique_keys', [])
    s.append('        {' + ', '.join('QStringList{' + ', '.join(cstr(x) for x in k) + '}' for k in uk) + '},')
    s.append('    };')
    s.append('    return table;')
    s.append('}\n')
    # map
    s.append(f'{t["row"]} {t["cls"]}::map(const ResultRow& row, const QString* prefix)')
    s.append('{')
    s.append('    const ColumnReader r(row, prefix);')
    s.append(f'    {t["row"]} out;')
    for c in guard_cols:
        fn = READ[c['kind']]
        if c['kind'] == B:
            # A stored value that is no boolean reads as the column's default.
            if c['null']:
                raise SystemExit(f'{t["name"]}.{c["sql"]}: a nullable boolean column has no reader')
            fallback = 'true' if c['default'] == '1' else 'false'
            s.append(f'    out.{c["getter"]} = r.boolean({cstr(c["sql"])}, {fallback});')
        elif c['null']:
            s.append(f'    out.{c["getter"]} = r.optional(&{fn}, {cstr(c["sql"])});')
        else:
            s.append(f'    out.{c["getter"]} = r.required(&{fn}, {cstr(c["sql"])});')
    s.append('    return out;')
    s.append('}\n')
    s.append(f'std::optional<{t["row"]}> {t["cls"]}::mapJoined(const ResultRow& row, const QString& prefix)')
    s.append('{')
    s.append('    if (!anyColumnPresent(row, prefix, info()))')
    s.append('        return std::nullopt;')
    s.append('    return map(row, &prefix);')
    s.append('}\n')
    # row toJson
    s.append(f'bool {t["row"]}::operator==(const {t["row"]}& other) const')
    s.append('{')
    s.append('    if (this == &other)')
    s.append('        return true;')
    terms = [f'sameValue({c["getter"]}, other.{c["getter"]})' for c in guard_cols]
    s.append('    return ' + '\n        && '.join(terms) + ';')
    s.append('}\n')
    s.append(f'OrderedJsonObject {t["row"]}::toJson() const')
    s.append('{')
    s.append('    OrderedJsonObject o;')
    for c in guard_cols:
        s.append(f'    o.insert({cstr(c["getter"])}, jsonValue({c["getter"]}));')
    s.append('    return o;')
    s.append('}\n')
    s.append(f'QString {t["row"]}::toString() const')
    s.append('{')
    s.append(f'    QString s = QStringLiteral("{t["row"]}(");')
    for i, c in enumerate(guard_cols):
        sep = '' if i == 0 else ', '
        if c['sql'] in secrets:
            s.append(f'    s += QStringLiteral("{sep}{c["getter"]}: ") + maskedText({c["getter"]});')
        else:
            s.append(f'    s += QStringLiteral("{sep}{c["getter"]}: ") + valueText({c["getter"]});')
    s.append('    return s + QLatin1Char(\')\');')
    s.append('}\n')
    s.append(f'size_t {t["row"]}::hashCode() const')
    s.append('{')
    s.append('    size_t seed = 0;')
    for c in guard_cols:
        s.append(f'    seed = hashCombine(seed, {c["getter"]});')
    s.append('    return seed;')
    s.append('}\n')
    s.append(f'ColumnValues {t["row"]}::toColumns() const')
    s.append('{')
    s.append('    ColumnValues v;')
    written = [c for c in guard_cols if c['sql'] not in secrets]
    s.append(f'    v.reserve({len(written)});')
    for c in written:
        if c['null']:
            s.append(f'    if ({c["getter"]}) v.emplace_back({cstr(c["sql"])}, toSql({c["getter"]}));')
        else:
            s.append(f'    v.emplace_back({cstr(c["sql"])}, toSql({c["getter"]}));')
    s.append('    return v;')
    s.append('}\n')
    # companion
    if t.get('insert'):
        req = [c for c in guard_cols if required(t, c)]
        args = ', '.join(f'{CPP[c["kind"]]} {c["getter"]}' for c in req)
        s.append(f'{t["comp"]} {t["comp"]}::insert({args})')
        s.append('{')
        s.append(f'    {t["comp"]} c;')
        for c in req:
            s.append(f'    c.{c["getter"]} = std::move({c["getter"]});')
        s.append('    return c;')
        s.append('}\n')
    s.append(f'{t["comp"]} {t["comp"]}::copyWith(const {t["comp"]}& changes) const')
    s.append('{')
    s.append(f'    {t["comp"]} c = *this;')
    slots = [c['getter'] for c in guard_cols] + (['rowid'] if t.get('rowid') else [])
    for g in slots:
        s.append(f'    if (changes.{g}.present) c.{g} = changes.{g};')
    s.append('    return c;')
    s.append('}\n')
    s.append(f'QString {t["comp"]}::toString() const')
    s.append('{')
    s.append(f'    QString s = QStringLiteral("{t["comp"]}(");')
    for i, g in enumerate(slots):
        sep = '' if i == 0 else ', '
        sqlname = guard_cols[i]['sql'] if i < len(guard_cols) else 'rowid'
        fn = 'maskedSlotText' if sqlname in secrets else 'slotText'
        s.append(f'    s += QStringLiteral("{sep}{g}: ") + {fn}({g});')
    s.append('    return s + QLatin1Char(\')\');')
    s.append('}\n')
    s.append(f'ColumnValues {t["comp"]}::toColumns() const')
    s.append('{')
    s.append('    ColumnValues v;')
    s.append(f'    v.reserve({len([c for c in guard_cols if c["sql"] not in secrets])});')
    for c in guard_cols:
        if c['sql'] in secrets:
            continue
        if t.get('single_row') and c['sql'] == 'id':
            s.append(f'    v.emplace_back({cstr("id")}, toSql(qint64(1)));')
            continue
        s.append(f'    if ({c["getter"]}.present) v.emplace_back({cstr(c["sql"])}, toSql({c["getter"]}));')
    s.append('    return v;')
    s.append('}\n')
    s.append('} // namespace tavrin::db')
    return t['folder'], fname, '\n'.join(h) + '\n', '\n'.join(s) + '\n'

def write_all(root):
    files = []
    for t in TABLES:
        folder, fname, h, s = gen(t)
        d = os.path.join(root, folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, fname + '.h'), 'w') as f:
            f.write(h)
        with open(os.path.join(d, fname + '.cpp'), 'w') as f:
            f.write(s)
        files.append(f'{folder}/{fname}')
    with open(os.path.join(root, 'all_tables.h'), 'w') as f:
        f.write('// Generated by tools/generate_tables.py; edit the generator, not this file.\n#pragma once\n\n')
        for x in files:
            f.write(f'#include "core/components/database/src/tables/{x}.h"\n')
    with open(os.path.join(root, 'sources.cmake'), 'w') as f:
        f.write('# Generated by tools/generate_tables.py.\nset(TAVRIN_DATABASE_TABLE_SOURCES\n')
        for x in files:
            f.write(f'  core/components/database/src/tables/{x}.h core/components/database/src/tables/{x}.cpp\n')
        f.write('  core/components/database/src/tables/all_tables.h)\n')

def tree(root):
    out = set()
    for d, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(d, n), root))
    return out

def check(committed):
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh)
        want, have = tree(fresh), tree(committed)
        differ = sorted(want ^ have)
        differ += sorted(f for f in want & have
                         if not filecmp.cmp(os.path.join(fresh, f), os.path.join(committed, f), shallow=False))
    for f in differ:
        print(f'differs from the generator output: {f}', file=sys.stderr)
    if differ:
        print('run tools/generate_tables.py and commit the result', file=sys.stderr)
    return 1 if differ else 0

def main():
    committed = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'tables')
    parser = argparse.ArgumentParser()
    parser.add_argument('--output', default=committed)
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()
    if args.check:
        return check(committed)
    write_all(args.output)
    return 0

if __name__ == '__main__':
    sys.exit(main())
